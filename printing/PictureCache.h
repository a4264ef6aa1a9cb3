#pragma once
// Picture files as drawn during a run: each file is read once and each size it is drawn at is
// decoded once, and the same image is handed out every time after, so a PDF embeds it once
// however many pages and boxes show it. A file is known by its identity on disk (device, inode,
// size, times): one replaced or changed is read again. Only regular files are opened, and
// without blocking: a FIFO or a device in a picture's place is no picture.
#include <QImage>
#include <QRect>
#include <QSize>
#include <cstdint>
#include <memory>
#include <string>

namespace kalvo {

struct PackedDib;

// The whole packed DIB of a picture file, read at most once while the file stays as it is;
// none when it is missing, not a regular file or no bitmap we read.
std::shared_ptr<const PackedDib> CachedDib(const std::string& fileName);

// How a picture is made ready for one box: sampled to at most `limit`, the part `source` of
// that, mirrored as the box's corners run.
struct PictureCut {
  QSize limit;
  QRect source;
  bool mirrorX = false;
  bool mirrorY = false;
  bool operator<(const PictureCut& o) const;
};

// The image of a cached picture for that cut, made once; make() builds it when it is new.
QImage CachedPicture(const std::shared_ptr<const PackedDib>& dib, const PictureCut& cut,
                     QImage (*make)(const PackedDib&, const PictureCut&));

// Drops what is kept of one file (the program rewrote it) or of all.
void ForgetPicture(const std::string& fileName);
void ForgetPictures();

}  // namespace kalvo
