#include "player/Trunk.h"

// Placeholder bodies; the trunk's rules replace them.
void Trunk::OnCollisionEnter(const platform::Collision&) {}
void Trunk::OnBecameVisible() {}
void Trunk::OnBecameInvisible() {}
