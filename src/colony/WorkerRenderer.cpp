/*
 * Forwards camera visibility changes to the linked member, doing nothing without one.
 */
#include "colony/WorkerRenderer.h"

#include "colony/Helper.h"

void WorkerRenderer::OnBecameVisible() {
  if (workerParent) workerParent->GotVisible();
}

void WorkerRenderer::OnBecameInvisible() {
  if (workerParent) workerParent->GotInvisible();
}
