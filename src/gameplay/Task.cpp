#include "gameplay/Task.h"

// Placeholder bodies; the task's rules replace them.
void Task::Activate() {}
void Task::Start() {}
void Task::OnTriggerEnter(platform::Collider*) {}
void Task::OnCollisionEnter(const platform::Collision&) {}
