#pragma once
// The marker file kalvo.NET of the multi-user server: held open (locked) while this instance is
// the server; another instance that cannot lock it knows a server runs, and reads from it where.
#include <string>

namespace kalvo {

// on: writes own address and host name into InUseMarkerPath and keeps it locked; 1 when held.
// off: releases it (deleting the file first when removeFile); 1 when one was held, else 0.
int SetInUseMarker(int on, bool removeFile = false);
bool InUseMarkerHeld();

// SERVERNAME empty or naming this host (case aside, with or without a leading "\\").
bool NamedServerIsThisHost(const std::string& serverName, const std::string& hostName);
// 1 when this instance becomes the server: it is the named server and takes the marker. Any
// other instance leaves the file as it is, so a client never writes its own address into it.
int CheckInUseMarker();
// The first line of kalvo.NET, at most 77 characters; empty when missing or unreadable.
std::string ReadInUseMarker();
// The same of a marker file named by its path (on any thread: no program-wide value is read).
std::string ReadInUseMarker(const std::string& path);
// Multi-user operation on: server (role 2, ServerAddress own address) or client (role 1,
// ServerAddress the marker's line).
void DecideNetworkRole();

}  // namespace kalvo
