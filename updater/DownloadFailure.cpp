#include "updater/DownloadFailure.h"

#include <utility>

namespace kalvoupd {
namespace {

using E = QNetworkReply::NetworkError;

// Qt's own texts are English and name its internals: each error the user can meet has its own.
const std::pair<E, const char*> kNetworkReasons[] = {
    {E::ConnectionRefusedError, "Der Server nimmt keine Verbindung an."},
    {E::RemoteHostClosedError, "Der Server hat die Verbindung unterbrochen."},
    {E::HostNotFoundError, "Der Server '%s' ist nicht bekannt."},
    {E::TimeoutError, "Der Server antwortet nicht."},
    {E::OperationCanceledError, "Die Verbindung wurde unterbrochen."},
    {E::SslHandshakeFailedError,
     "Die gesicherte Verbindung ist nicht zustande gekommen (das Zertifikat des Servers wurde "
     "nicht anerkannt)."},
    {E::TemporaryNetworkFailureError, "Das Netzwerk ist nicht verfügbar."},
    {E::NetworkSessionFailedError, "Das Netzwerk ist nicht verfügbar."},
    {E::TooManyRedirectsError, "Die Adresse leitet zu oft weiter."},
    {E::ProxyConnectionRefusedError, "Der Proxy-Server nimmt keine Verbindung an."},
    {E::ProxyNotFoundError, "Der Proxy-Server ist nicht bekannt."},
    {E::ProtocolUnknownError, "Die Adresse ist keine http- oder https-Adresse."},
};

}  // namespace

std::string DownloadFailureText(DownloadFault fault, QNetworkReply::NetworkError error,
                                int httpStatus, const std::string& host) {
  std::string reason;
  switch (fault) {
    case DownloadFault::Canceled: return "Der Download wurde abgebrochen.";
    case DownloadFault::NotStored:
      reason = "Die geladenen Daten konnten nicht gespeichert werden.";
      break;
    case DownloadFault::Redirect:
      reason = error == E::InsecureRedirectError
                   ? "Die Adresse leitet auf eine ungesicherte http-Adresse weiter; dort wird "
                     "nicht geladen."
                   : "Die Adresse leitet auf eine Adresse weiter, die nicht geladen wird (nur "
                     "http- und https-Adressen).";
      break;
    case DownloadFault::HttpStatus:
      reason = "Der Server meldet den Fehler " + std::to_string(httpStatus) + ".";
      break;
    default:
      reason = "Die Verbindung zum Server ist fehlgeschlagen.";
      for (const auto& [e, text] : kNetworkReasons) {
        if (e != error) continue;
        reason = text;
        if (size_t at = reason.find("%s"); at != std::string::npos) reason.replace(at, 2, host);
      }
  }
  return "Der Download ist fehlgeschlagen: " + reason;
}

}  // namespace kalvoupd
