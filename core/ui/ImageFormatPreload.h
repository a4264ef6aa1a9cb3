#pragma once
// Qt's image format plugins, loaded off the window's thread while the start goes on: the first
// icon the window builds (its menu bar's) would otherwise load every one of them on that thread,
// before the window's first paint.
#include <thread>

namespace kalvo {

class ImageFormatPreload {
 public:
  // Needs the application object: the plugins are looked for on its library paths.
  ImageFormatPreload();
  // Waits for the loading, which reads only the program's own plugin folders.
  ~ImageFormatPreload();
  ImageFormatPreload(const ImageFormatPreload&) = delete;
  ImageFormatPreload& operator=(const ImageFormatPreload&) = delete;

 private:
  std::thread m_loader;
};

}  // namespace kalvo
