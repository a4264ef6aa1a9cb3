#include "messaging/OnlinePages.h"

#include <utility>

namespace kalvo {
namespace {

bool IsEmbedded(const std::string& address) { return address.find("res://") != std::string::npos; }

// The blank start page the window shows while nothing else is asked for.
const std::pair<const char*, const char*> kPages[] = {
    {kBlankStartPage,
     "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body></body></html>"},
};

}  // namespace

std::string ResourceUrl(const std::string& programFile, const std::string& name) {
  return "res://" + programFile + "/" + name;
}

std::optional<std::string> EmbeddedPage(const std::string& address,
                                        const std::string& programFile) {
  for (const auto& [name, html] : kPages)
    if (address == ResourceUrl(programFile, name)) return std::string(html);
  return std::nullopt;
}

std::string ShownAddress(const std::string& address) {
  return IsEmbedded(address) ? std::string() : address;
}

std::string OnlineCaption(const std::string& title, const std::string& address) {
  std::string caption = "Online-Fenster ";
  if (!title.empty() && !IsEmbedded(title)) caption += "'" + title + "'";
  return caption + " URL:" + ShownAddress(address);
}

}  // namespace kalvo
