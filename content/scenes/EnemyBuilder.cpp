#include "content/scenes/EnemyBuilder.h"

#include "enemies/Enemy.h"
#include "platform/core/World.h"

// The enemies' bodies, models and sounds are being written; until then a bare enemy.
Enemy* BuildEnemy(platform::GameObject* root, Constants::EnemyType kind, const EnemyOptions&) {
  auto* enemy = root->AddComponent<Enemy>();
  enemy->type = kind;
  return enemy;
}

const EnemyFigures& FiguresOf(Constants::EnemyType) {
  static const EnemyFigures figures;
  return figures;
}

void RegisterEnemyTemplates() {}

std::string EnemyTemplateName(Constants::EnemyType kind) {
  return "Enemy." + ToString(kind);
}
