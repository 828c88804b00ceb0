#include "colony/Helper.h"

// Placeholder bodies; the colony's rules replace them.
Helper::Helper() {}
void Helper::Show() {}
void Helper::FollowPlayer(QuillPlayer*, bool) {}
void Helper::BecomeIdle() {}
bool Helper::Help(float, const platform::Vector3&, platform::Transform*) { return false; }
void Helper::StartMoveTowardsHome() {}
void Helper::WorkForQueen() {}
void Helper::FeedQueen() {}
void Helper::GotVisible() {}
void Helper::GotInvisible() {}
void Helper::OnPointChanged(platform::Vector3, Helper*) {}
void Helper::Awake() {}
void Helper::Start() {}
void Helper::Update() {}
void Helper::FixedUpdate() {}
void Helper::OnDestroy() {}
void Helper::OnCollisionEnter(const platform::Collision&) {}
void Helper::OnTriggerEnter(platform::Collider*) {}
void Helper::OnTriggerStay(platform::Collider*) {}
void Helper::OnTriggerExit(platform::Collider*) {}
