#include "terminal/private_cups.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "terminal/run_command.h"

namespace terminal_testing {

namespace fs = std::filesystem;

namespace {

// Where Debian's cups-daemon and cups-client put them.
constexpr const char* kCupsd = "/usr/sbin/cupsd";
constexpr const char* kLpadmin = "/usr/sbin/lpadmin";
constexpr const char* kLpstat = "/usr/bin/lpstat";
constexpr const char* kCupsHelpers = "/usr/lib/cups/daemon";

// The device: the backend's name is the scheme of the queue's device URI.
constexpr const char* kBackend = "capture";

constexpr auto kPollInterval = 20ms;

// Runs argv (no shell) with exactly `environment`, standard error in the output.
CommandResult Run(const std::vector<std::string>& argv,
                  const std::vector<std::string>& environment) {
  CommandOptions options;
  options.captureErrors = true;
  options.environment = environment;
  return RunCommand(argv, options);
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::size_t LineCount(const std::string& text) {
  std::istringstream lines(text);
  std::size_t count = 0;
  for (std::string line; std::getline(lines, line);) count += !line.empty();
  return count;
}

}  // namespace

PrivateCups::PrivateCups() {
  if (::access(kCupsd, X_OK) != 0 || ::access(kLpadmin, X_OK) != 0) {
    failure_ = "cupsd or lpadmin is not installed (Debian's cups-daemon and cups-client)";
    return;
  }
  // mkdtemp gives a folder only this user can enter; the scheduler's own
  // folder inside it is opened up by cupsd for its helpers.
  std::string pattern = (fs::temp_directory_path() / "hrslat-cups-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  root_ = pattern;
  serverRoot_ = root_ / "cups";
  WriteConfiguration();
  StartScheduler();
}

PrivateCups::~PrivateCups() {
  Stop();
  std::error_code ignored;
  if (!root_.empty()) fs::remove_all(root_, ignored);
}

std::string PrivateCups::ServerVariable() const {
  return "CUPS_SERVER=" + (root_ / "cups.sock").string();
}

void PrivateCups::WriteConfiguration() {
  const fs::path bin = serverRoot_ / "bin";
  for (const char* dir : {"bin/backend", "spool/tmp", "cache", "state", "log"}) {
    fs::create_directories(serverRoot_ / dir);
  }
  fs::create_symlink(kCupsHelpers, bin / "daemon");
  // Debian's AppArmor profile for /usr/sbin/cupsd runs backends only from
  // /usr/lib/cups; a copy elsewhere is not confined and runs the one here.
  fs::copy_file(kCupsd, serverRoot_ / "cupsd");
  fs::permissions(serverRoot_ / "cupsd", fs::perms::owner_all);
  // cupsd runs a backend only from folders no one else may write to, and an
  // owner-only one as itself (root when the tests run as root) instead of as
  // its User.
  for (const fs::path& dir : {bin, bin / "backend"}) {
    fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
  }
  const fs::path backend = bin / "backend" / kBackend;
  fs::copy_file(fs::path(HRSLAT_SOURCE_DIR) / "tests/terminal/private_cups" / kBackend, backend);
  fs::permissions(backend, fs::perms::owner_all);

  const std::string root = serverRoot_.string();
  // cupsd refuses to run its helpers as root; as another user it ignores User.
  std::ofstream(serverRoot_ / "cups-files.conf") << "User lp\n"
                                                 << "Group lp\n"
                                                 << "SystemGroup root\n"
                                                 << "ServerRoot " << root << "\n"
                                                 << "ServerBin " << root << "/bin\n"
                                                 << "RequestRoot " << root << "/spool\n"
                                                 << "TempDir " << root << "/spool/tmp\n"
                                                 << "CacheDir " << root << "/cache\n"
                                                 << "StateDir " << root << "/state\n"
                                                 << "DataDir /usr/share/cups\n"
                                                 << "Printcap " << root << "/printcap\n"
                                                 << "ErrorLog " << root << "/log/error_log\n"
                                                 << "AccessLog " << root << "/log/access_log\n"
                                                 << "PageLog " << root << "/log/page_log\n";
  // Only the socket, in a folder private to this user, so no one else reaches
  // the scheduler and it needs no passwords.
  std::ofstream(serverRoot_ / "cupsd.conf") << "Listen " << (root_ / "cups.sock").string() << "\n"
                                            << "Browsing No\n"
                                            << "LogLevel info\n"
                                            << "DefaultAuthType None\n"
                                            << "<Policy default>\n"
                                            << "<Limit All>\n"
                                            << "Order deny,allow\n"
                                            << "</Limit>\n"
                                            << "</Policy>\n";
}

void PrivateCups::StartScheduler() {
  const std::string cupsd = (serverRoot_ / "cupsd").string();
  const std::string log = (serverRoot_ / "log/error_log").string();
  const std::string conf = (serverRoot_ / "cupsd.conf").string();
  const std::string files = (serverRoot_ / "cups-files.conf").string();
  cupsd_ = ::fork();
  if (cupsd_ == 0) {
    // What cupsd says before its log is open goes to the same file.
    int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    ::dup2(out, STDOUT_FILENO);
    ::dup2(out, STDERR_FILENO);
    int in = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ::dup2(in, STDIN_FILENO);
    char* env[] = {nullptr};
    ::execle(cupsd.c_str(), "cupsd", "-f", "-c", conf.c_str(), "-s", files.c_str(), nullptr, env);
    std::perror(cupsd.c_str());
    ::_exit(127);
  }
  if (cupsd_ < 0) throw std::runtime_error("fork failed");
  const auto end = std::chrono::steady_clock::now() + 10s;
  for (;;) {
    int status = 0;
    if (::waitpid(cupsd_, &status, WNOHANG) == cupsd_) {
      cupsd_ = -1;
      failure_ = "cupsd ended at start:\n" + Log();
      return;
    }
    // lpstat -r says whether the scheduler answers, and ends with 0 either way.
    if (Run({kLpstat, "-r"}, {ServerVariable()}).output == "scheduler is running\n") return;
    if (std::chrono::steady_clock::now() > end) {
      Stop();
      failure_ = "cupsd did not answer within 10 seconds:\n" + Log();
      return;
    }
    std::this_thread::sleep_for(kPollInterval);
  }
}

void PrivateCups::Stop() {
  if (cupsd_ <= 0) return;
  ::kill(cupsd_, SIGTERM);
  const auto end = std::chrono::steady_clock::now() + 10s;
  int status = 0;
  while (::waitpid(cupsd_, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > end) {
      ::kill(cupsd_, SIGKILL);
      ::waitpid(cupsd_, &status, 0);
      break;
    }
    std::this_thread::sleep_for(kPollInterval);
  }
  cupsd_ = -1;
}

std::string PrivateCups::AddDefaultRawQueue(const std::string& name) {
  const std::string device = std::string(kBackend) + ":" + (root_ / "delivered.prn").string();
  // No model or driver: a raw queue.
  CommandResult added = Run({kLpadmin, "-p", name, "-E", "-v", device}, {ServerVariable()});
  if (added.status != 0) return "lpadmin -p: " + added.output;
  CommandResult chosen = Run({kLpadmin, "-d", name}, {ServerVariable()});
  if (chosen.status != 0) return "lpadmin -d: " + chosen.output;
  return "";
}

bool PrivateCups::WaitForCompletedJobs(std::size_t count, std::chrono::milliseconds deadline) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  for (;;) {
    CommandResult completed = Run({kLpstat, "-W", "completed", "-o"}, {ServerVariable()});
    if (completed.status == 0 && LineCount(completed.output) >= count) return true;
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
}

std::string PrivateCups::JobReport() const {
  return "completed:\n" + Run({kLpstat, "-W", "completed", "-o"}, {ServerVariable()}).output +
         "not completed:\n" +
         Run({kLpstat, "-W", "not-completed", "-o"}, {ServerVariable()}).output + "queues:\n" +
         Run({kLpstat, "-t"}, {ServerVariable()}).output;
}

std::string PrivateCups::Log() const { return ReadFile(serverRoot_ / "log/error_log"); }

std::string PrivateCups::Delivered() const { return ReadFile(root_ / "delivered.prn"); }

std::string PrivateCups::DeliveredTitles() const {
  return ReadFile(root_ / "delivered.prn.titles");
}

}  // namespace terminal_testing
