/*
 * Answers from an installed probe if there is one, otherwise from Qt's network information, whose
 * backend is loaded when first needed.
 */
#include "platform/InternetConnection.h"

#include <QNetworkInformation>
#include <atomic>

namespace kalvo {
namespace {

std::atomic<ConnectionProbe> g_probe{nullptr};

}  // namespace

bool InternetConnected() {
  if (ConnectionProbe probe = g_probe.load()) return probe();
  if (!QNetworkInformation::instance() && !QNetworkInformation::loadDefaultBackend()) return true;
  QNetworkInformation* info = QNetworkInformation::instance();
  // Local and Site reachability count as connected too.
  return !info || info->reachability() != QNetworkInformation::Reachability::Disconnected;
}

void SetInternetConnectionProbe(ConnectionProbe probe) { g_probe = probe; }

}  // namespace kalvo
