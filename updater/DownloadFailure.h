#pragma once
// Why a download failed, in the words the user reads in the closing message.
#include <QNetworkReply>
#include <string>

#include "updater/UpdateInstall.h"

namespace kalvoupd {

enum class DownloadFault { None, Network, HttpStatus, Redirect, NotStored, TooLarge, Canceled };

// More than any update may be: the bound its unpacking has.
constexpr qint64 kMaxDownloadBytes = kMaxUnpackedBytes;

// The message for a failed download: the network's error, or the server's HTTP status.
// redirectedTo: the address a redirect led to, named when the failure happened there.
std::string DownloadFailureText(DownloadFault fault, QNetworkReply::NetworkError error,
                                int httpStatus, const std::string& host,
                                const std::string& redirectedTo = {});

// Which fault a finished transfer had, from what the network reported.
DownloadFault ClassifyDownload(QNetworkReply::NetworkError error, int httpStatus);

}  // namespace kalvoupd
