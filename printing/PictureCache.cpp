/*
 * Keeps loaded picture files and the images made from them in one process-wide cache under a
 * mutex. CachedDib compares a file's current identity with the stored one and reloads on a
 * difference; CachedPicture then finds the entry holding that very DIB and keeps its images there,
 * one per cut. Files are read and images made outside the lock, so an entry may have been replaced
 * meanwhile and is looked up again before storing.
 */
#include "printing/PictureCache.h"

#include <sys/stat.h>

#include <map>
#include <mutex>
#include <tuple>

#include "core/Globals.h"
#include "printing/DibFile.h"

namespace kalvo {
namespace {

// Logos, signatures and glyphs are small; beyond this the cache starts again rather than grow.
constexpr std::size_t kMostBytesKept = 96u << 20;

// The change time catches a rewrite that keeps the size and sets the modification time back.
struct Identity {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  long long modified = 0;
  long long changed = 0;
  bool operator==(const Identity&) const = default;
};

struct Entry {
  Identity identity;
  std::shared_ptr<const PackedDib> dib;
  std::map<PictureCut, QImage> images;
};

struct Cache {
  std::mutex lock;
  std::map<std::string, Entry> files;
  std::size_t bytes = 0;
  // Takes no lock itself: callers already hold it, and locking a std::mutex twice in one thread
  // would hang.
  void Clear() {
    files.clear();
    bytes = 0;
  }
};

Cache& Pictures() {
  static Cache cache;
  return cache;
}

const bool g_registered = RegisterGlobalReset([] { ForgetPictures(); });

long long Nanoseconds(const timespec& t) { return t.tv_sec * 1000000000LL + t.tv_nsec; }

Identity IdentityOf(const struct stat& st) {
  return {st.st_dev, st.st_ino, st.st_size, Nanoseconds(st.st_mtim), Nanoseconds(st.st_ctim)};
}

std::size_t ImageBytes(const QImage& image) { return std::size_t(image.sizeInBytes()); }

}  // namespace

// Every field has to be in the key: two cuts differing only in a field left out would share one
// image.
bool PictureCut::operator<(const PictureCut& o) const {
  auto key = [](const PictureCut& c) {
    return std::make_tuple(c.limit.width(), c.limit.height(), c.source.x(), c.source.y(),
                           c.source.width(), c.source.height(), c.mirrorX, c.mirrorY);
  };
  return key(*this) < key(o);
}

std::shared_ptr<const PackedDib> CachedDib(const std::string& fileName) {
  if (fileName.empty()) return nullptr;
  Cache& cache = Pictures();
  struct stat st;
  // stat never opens the file, so a FIFO cannot hold it up; the identity says whether the
  // kept copy is still the file.
  if (::stat(fileName.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
  {
    std::lock_guard hold(cache.lock);
    auto it = cache.files.find(fileName);
    if (it != cache.files.end() && it->second.identity == IdentityOf(st)) return it->second.dib;
  }
  struct stat opened;
  std::optional<PackedDib> dib = DibOpenFile(fileName, &opened);
  if (!dib) return nullptr;
  // Taken from what DibOpenFile reports, not from the earlier stat, since the file may be replaced
  // between the two calls.
  const Identity identity = IdentityOf(opened);
  auto kept = std::make_shared<const PackedDib>(std::move(*dib));
  std::lock_guard hold(cache.lock);
  auto it = cache.files.find(fileName);
  if (it != cache.files.end()) {
    cache.bytes -= it->second.dib ? it->second.dib->bytes.size() : 0;
    for (const auto& [cut, image] : it->second.images) cache.bytes -= ImageBytes(image);
    cache.files.erase(it);
  }
  // With 90 MiB kept, a DIB of 10 MiB empties the whole cache and is then stored; DIBs and images
  // already handed out stay valid through their own references.
  if (cache.bytes + kept->bytes.size() > kMostBytesKept) cache.Clear();
  cache.files[fileName] = Entry{identity, kept, {}};
  cache.bytes += kept->bytes.size();
  return kept;
}

QImage CachedPicture(const std::shared_ptr<const PackedDib>& dib, const PictureCut& cut,
                     QImage (*make)(const PackedDib&, const PictureCut&)) {
  if (!dib) return {};
  Cache& cache = Pictures();
  {
    std::lock_guard hold(cache.lock);
    for (auto& [name, entry] : cache.files)
      if (entry.dib == dib) {
        auto found = entry.images.find(cut);
        if (found != entry.images.end()) return found->second;
        break;
      }
  }
  QImage image = make(*dib, cut);
  // A failed image is not kept, so the next call tries again.
  if (image.isNull()) return image;
  std::lock_guard hold(cache.lock);
  for (auto& [name, entry] : cache.files)
    if (entry.dib == dib) {
      // Clearing here, as CachedDib does, would destroy the entry being filled.
      if (cache.bytes + ImageBytes(image) > kMostBytesKept) break;  // drawn, not kept
      entry.images.emplace(cut, image);
      cache.bytes += ImageBytes(image);
      break;
    }
  return image;
}

void ForgetPicture(const std::string& fileName) {
  Cache& cache = Pictures();
  std::lock_guard hold(cache.lock);
  auto it = cache.files.find(fileName);
  if (it == cache.files.end()) return;
  cache.bytes -= it->second.dib ? it->second.dib->bytes.size() : 0;
  for (const auto& [cut, image] : it->second.images) cache.bytes -= ImageBytes(image);
  cache.files.erase(it);
}

void ForgetPictures() {
  Cache& cache = Pictures();
  std::lock_guard hold(cache.lock);
  cache.Clear();
}

}  // namespace kalvo
