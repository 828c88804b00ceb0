#pragma once

#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/math/Math.h"
#include "platform/render/MeshRenderer.h"

// The skin editor: a preview of the creature and a button per skin. The creature takes the
// chosen skin when the editor closes.
class EditPanel : public platform::Component {
 public:
  // The skins, as the colours of the creature's skin parts.
  std::vector<platform::Vector4> catMats;
  std::vector<platform::Handle<platform::MeshRenderer>> avatarRenderer;
  platform::Handle<platform::Animator> modelAnimator;
  // The preview model, shown while the editor is.
  platform::Handle<platform::GameObject> preview;

  // The stored skin, or the first one when the stored index is not one of the list's.
  static int StoredSkin(int skinCount);

  void MatButtonPressed(int index);
  void StartAnimation();
  void StopAnimation();

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  bool WantsUpdate() const override { return false; }

 private:
  void Paint(int index);
};
