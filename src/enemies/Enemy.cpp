#include "enemies/Enemy.h"

// The enemy's behaviour is being written; these bodies keep the game linking meanwhile.
Enemy::Enemy() = default;
void Enemy::Init(FamilyMember*) {}
void Enemy::Reset() {}
void Enemy::EnableComponents(bool, bool) {}
void Enemy::Provoked(bool) {}
bool Enemy::CanProvoke() const { return false; }
bool Enemy::ApplyDamage(int) { return false; }
void Enemy::Stop() {}
bool Enemy::Remove() { return false; }
void Enemy::BecomeSafe() {}
bool Enemy::IsVisible() const { return true; }
float Enemy::PlayAttackAnim() { return 0.0f; }
float Enemy::GetAttackAnimLength() const { return 0.0f; }
void Enemy::HandleAdjustVolume(float) {}
void Enemy::Awake() {}
void Enemy::Start() {}
void Enemy::Update() {}
void Enemy::FixedUpdate() {}
void Enemy::OnDisable() {}
void Enemy::OnDestroy() {}
void Enemy::OnCollisionEnter(const platform::Collision&) {}
void Enemy::OnCollisionExit(const platform::Collision&) {}
void Enemy::OnTriggerEnter(platform::Collider*) {}
void Enemy::OnTriggerStay(platform::Collider*) {}
void Enemy::OnTriggerExit(platform::Collider*) {}
void Enemy::OnTakenFromPool() {}
void Enemy::PlayIdleAnimation() {}
