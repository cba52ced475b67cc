#pragma once
// A CUPS scheduler of the test's own: its configuration, spool, logs and
// socket in a private temporary folder, reached only through CUPS_SERVER, so
// the machine's print system (if any) is neither used nor changed. Its queues
// print on a device that keeps every job's bytes in a file. The scheduler is
// stopped and the folder removed at the end.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace terminal_testing {

using namespace std::chrono_literals;

class PrivateCups {
 public:
  // Starts cupsd and waits until it answers; failure() says when it did not.
  PrivateCups();
  PrivateCups(const PrivateCups&) = delete;
  PrivateCups& operator=(const PrivateCups&) = delete;
  ~PrivateCups();

  // Empty while the scheduler runs; otherwise why it could not start.
  const std::string& failure() const { return failure_; }

  // "CUPS_SERVER=..." for the environment of a program that is to print here.
  std::string ServerVariable() const;

  // A raw queue (jobs reach the device unchanged) that becomes the default
  // destination; empty on success, else what lpadmin said.
  std::string AddDefaultRawQueue(const std::string& name);

  // Polls until `count` jobs have completed; false when the deadline passes.
  bool WaitForCompletedJobs(std::size_t count, std::chrono::milliseconds deadline = 10s);

  // What lpstat says about the jobs, and the scheduler's log: for messages.
  std::string JobReport() const;
  std::string Log() const;

  // Every byte the queues' device has received.
  std::string Delivered() const;
  // The titles of the jobs the device received, a line each.
  std::string DeliveredTitles() const;

 private:
  void WriteConfiguration();
  void StartScheduler();
  void Stop();

  std::filesystem::path root_;        // private to this user: holds the socket and serverRoot_
  std::filesystem::path serverRoot_;  // cupsd sets its permissions itself
  pid_t cupsd_ = -1;
  std::string failure_;
};

}  // namespace terminal_testing
