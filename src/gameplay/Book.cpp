#include "gameplay/Book.h"

// Placeholder bodies; the book's rules replace them.
void Book::Pick() {}
void Book::Start() {}
void Book::Update() {}
