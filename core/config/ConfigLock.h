#pragma once
// The configuration lock kalvo.GL keeps two workstations from editing profiles at once, and the
// one held file of the multi-user marker. "Held" is an open-file-description lock on the open
// file: another process cannot take it, and a holder that dies (even by kill -9) drops it.
#include <string>

namespace kalvo {

// Releases a lock this process holds, then takes the lock on path and writes "xx" into the
// file. 1 when taken, 0 when another process holds it or the file cannot be opened. The lock
// keeps out other processes only: a second call here just takes it again.
[[nodiscard]] int CreateConfigLockFile(const std::string& path);
int CloseConfigLockFile();  // 0; nothing happens without a held lock

// The same for the held file, with its own handle and the given text. 1 when written and held.
[[nodiscard]] int WriteHeldFile(const std::string& path, const std::string& text);
// 1 when a held file was closed, 0 when none was held.
int CloseHeldFile();

}  // namespace kalvo
