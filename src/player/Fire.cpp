#include "player/Fire.h"

// Placeholder bodies; the fire's rules replace them.
void Fire::OnTriggerEnter(platform::Collider*) {}
void Fire::OnTriggerStay(platform::Collider*) {}
