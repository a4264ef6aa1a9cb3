#pragma once
// Reads a dBASE file back with Debian's python3-dbfread, a reader that shares no code with ours.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <string>

#include "platform/Process.h"

namespace kalvo::test {

inline QJsonObject DumpDbf(const std::string& dbfPath) {
  std::string out = dbfPath + ".json";
  ProcessResult r =
      RunProcess("/usr/bin/python3",
                 {std::string(KALVO_SOURCE_DIR) + "/tests/core/dbf_dump.py", dbfPath, out}, 60000);
  if (!r.started || r.exitCode != 0) return {};
  QFile f(QString::fromStdString(out));
  if (!f.open(QIODevice::ReadOnly)) return {};
  QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
  f.remove();
  return o;
}

inline std::string Str(const QJsonValue& v) { return v.toString().toStdString(); }

}  // namespace kalvo::test
