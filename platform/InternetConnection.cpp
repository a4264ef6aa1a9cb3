#include "platform/InternetConnection.h"

#include <QNetworkInformation>

namespace kalvo {
namespace {

std::function<bool()>& Probe() {
  static std::function<bool()> probe;
  return probe;
}

}  // namespace

bool InternetConnected() {
  if (Probe()) return Probe()();
  if (!QNetworkInformation::instance() && !QNetworkInformation::loadDefaultBackend()) return true;
  QNetworkInformation* info = QNetworkInformation::instance();
  return !info || info->reachability() != QNetworkInformation::Reachability::Disconnected;
}

void SetInternetConnectionProbe(std::function<bool()> probe) { Probe() = std::move(probe); }

}  // namespace kalvo
