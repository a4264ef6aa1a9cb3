/*
 * Turns the raw outcome of a transfer, Qt's error code and the HTTP status, first into one kind of
 * fault and then into the German sentence for the user. The fault decides which of the other
 * values the sentence uses: the status, the network error with the host, or neither. Both steps
 * work on their arguments alone and keep no state.
 */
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

// Errors of the connection itself (refused, reset, unknown host, too many redirects, a proxy),
// as against what a server answered.
bool ConnectionError(E error) {
  // Relies on the numeric ranges of Qt's enum: 1 to 99 for the network, 101 to 199 for the proxy.
  // InsecureRedirectError lies in the first range but is left out, so that it reaches the redirect
  // case with its 3xx status.
  return (error > E::NoError && error <= E::UnknownNetworkError &&
          error != E::InsecureRedirectError) ||
         (error >= E::ProxyConnectionRefusedError && error <= E::UnknownProxyError);
}

}  // namespace

DownloadFault ClassifyDownload(QNetworkReply::NetworkError error, int httpStatus) {
  // A redirect that was followed and failed further on failed there, and says why.
  if (ConnectionError(error)) return DownloadFault::Network;
  // Must follow the connection check: a redirect loop also ends with a 3xx status, but its
  // TooManyRedirectsError has a text of its own.
  if (httpStatus >= 300 && httpStatus < 400) return DownloadFault::Redirect;  // not followed
  // A 404 comes with ContentNotFoundError (203), which is outside both connection ranges, so it is
  // named here by its status.
  if (httpStatus != 0 && (httpStatus < 200 || httpStatus >= 300)) return DownloadFault::HttpStatus;
  // Status 0 means that no HTTP answer came, which counts as a failure even without an error code.
  if (error != E::NoError || httpStatus == 0) return DownloadFault::Network;
  return DownloadFault::None;
}

std::string DownloadFailureText(DownloadFault fault, QNetworkReply::NetworkError error,
                                int httpStatus, const std::string& host,
                                const std::string& redirectedTo) {
  std::string reason;
  switch (fault) {
    case DownloadFault::Canceled: return "Der Download wurde abgebrochen.";
    case DownloadFault::NotStored:
      reason = "Die geladenen Daten konnten nicht gespeichert werden.";
      break;
    case DownloadFault::TooLarge:
      // The shift turns bytes into whole GB, rounded down: a bound of 1073741824 bytes reads "1
      // GB".
      reason = "Die Datei ist größer als " + std::to_string(kMaxDownloadBytes >> 30) +
               " GB, mehr darf ein Update nicht sein; das Geladene wurde gelöscht.";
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
      // Stays as the reason when the table has no entry for the error.
      reason = "Die Verbindung zum Server ist fehlgeschlagen.";
      for (const auto& [e, text] : kNetworkReasons) {
        if (e != error) continue;
        reason = text;
        // The host replaces the placeholder where a text has one; the other texts pass unchanged.
        if (size_t at = reason.find("%s"); at != std::string::npos) reason.replace(at, 2, host);
      }
      // The text for too many redirects already speaks of redirection, so it gets no address.
      if (!redirectedTo.empty() && error != E::TooManyRedirectsError)
        reason += " (weitergeleitet auf '" + redirectedTo + "')";
  }
  return "Der Download ist fehlgeschlagen: " + reason;
}

}  // namespace kalvoupd
