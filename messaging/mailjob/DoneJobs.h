#pragma once
// The jobs the server has carried out, kept in the server folder (erledigt.log) by a digest of
// what makes a job: its sender, its subject, its text and the files it brought. The same job mail
// again, however it came (delivered twice, sent again), is recognised and answered instead of
// being carried out twice; the file keeps the last kDoneJobsKept jobs.
#include <optional>
#include <string>

namespace kalvo {

constexpr size_t kDoneJobsKept = 10000;

// The job's digest: from (case is ignored), subject, the mail text's bytes and every file of the
// received-files folder (name and bytes, in name order).
std::string JobDigest(const std::string& from, const std::string& subject,
                      const std::string& text, const std::string& filesFolder);

// When the job was carried out ("14.03.2026 um 10:15"); nullopt when it was not.
std::optional<std::string> JobDoneAt(const std::string& digest);

// Notes the job as carried out now.
void RecordJobDone(const std::string& digest);

}  // namespace kalvo
