#include "core/ui/ImageFormatPreload.h"

#include <QImageReader>

namespace kalvo {

// Asking for the formats makes Qt's plugin loader, which serialises its callers, load every
// plugin; whoever asks next finds them loaded.
ImageFormatPreload::ImageFormatPreload()
    : m_loader([] { static_cast<void>(QImageReader::supportedImageFormats()); }) {}

ImageFormatPreload::~ImageFormatPreload() {
  if (m_loader.joinable()) m_loader.join();
}

}  // namespace kalvo
