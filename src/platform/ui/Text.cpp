#include "platform/ui/Text.h"

// Text is plain state that the backend draws; nothing to compute here yet.
