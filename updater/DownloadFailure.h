#pragma once
// Why a download failed, in the words the user reads in the closing message.
#include <QNetworkReply>
#include <string>

namespace kalvoupd {

enum class DownloadFault { None, Network, HttpStatus, Redirect, NotStored, Canceled };

// The message for a failed download: the network's error, or the server's HTTP status.
std::string DownloadFailureText(DownloadFault fault, QNetworkReply::NetworkError error,
                                int httpStatus, const std::string& host);

}  // namespace kalvoupd
