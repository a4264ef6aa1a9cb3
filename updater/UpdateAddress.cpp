/*
 * Decides by scheme and host which addresses may be fetched, and derives the checksum's address
 * from the archive's.
 */
#include "updater/UpdateAddress.h"

#include <QUrl>

namespace kalvoupd {

bool IsAcceptedAddress(const std::string& address) {
  QUrl url(QString::fromStdString(address), QUrl::StrictMode);
  if (!url.isValid() || url.host().isEmpty()) return false;
  QString scheme = url.scheme().toLower();
  return scheme == "http" || scheme == "https";
}

std::string ChecksumAddress(const std::string& address) {
  // "a.zip?v=2" becomes "a.zip.sha256"; without "?" or "#" the whole address is kept.
  return address.substr(0, address.find_first_of("?#")) + ".sha256";
}

}  // namespace kalvoupd
