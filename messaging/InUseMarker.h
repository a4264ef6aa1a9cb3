#pragma once
// The marker file kalvo.NET of the multi-user server: held open (locked) while this instance is
// the server; another instance that cannot lock it knows a server runs.
namespace kalvo {

// on: writes own address and host name into InUseMarkerPath and keeps it locked; 1 when held.
// off: releases it (deleting the file first when removeFile); 1 when one was held, else 0.
int SetInUseMarker(int on, bool removeFile = false);
bool InUseMarkerHeld();

}  // namespace kalvo
