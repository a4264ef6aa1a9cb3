#pragma once
// The downloader's application object: it runs the dialog, and the program ends with it.
#include <string>
#include <vector>

namespace kalvoupd {

class CUpdateDownloadApp {
 public:
  // args: the program's words after its name. Returns false: there is no message loop after
  // the dialog.
  bool InitInstance(const std::vector<std::string>& args);
};

}  // namespace kalvoupd
