/*
 * Owns the one services object, creating the do-nothing base on first use; a reference from
 * Instance is valid only until SetInstance replaces the object.
 */
#include "progress/RemoteServices.h"

namespace {

std::unique_ptr<RemoteServices>& Installed() {
  static std::unique_ptr<RemoteServices> services;
  return services;
}

}  // namespace

RemoteServices& RemoteServices::Instance() {
  std::unique_ptr<RemoteServices>& services = Installed();
  if (!services) services = std::make_unique<RemoteServices>();
  return *services;
}

void RemoteServices::SetInstance(std::unique_ptr<RemoteServices> services) {
  Installed() = std::move(services);
}
