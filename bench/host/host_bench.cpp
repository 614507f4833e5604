// Benchmarks of the native host, each against a baseline measured in the same run:
//  - writing and reading a 256 MiB project pak, as throughput relative to `openssl speed -evp
//    aes-256-gcm -bytes 16384` (goal for writing at least 0.5×) and to the memory floor (filling
//    fresh memory of the payload's size, which a reader holding the payload cannot avoid; goal for
//    reading at least 0.9×), and peak resident memory as a multiple of the payload (goals at most
//    2.2× writing and 2.5× reading), each measured in a fresh process;
//  - the asset scan of 20,000 small PNGs, as time relative to a walk that opens each file and reads
//    its first 24 bytes (goal at most 1.5×).
// The files live on tmpfs when /dev/shm exists, so that the figures are the host's, not the disk's.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "asset_scan.hpp"
#include "pak.hpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr std::uint64_t kPayloadFiles = 256;
constexpr std::uint64_t kFileSize = 1 << 20;  // 256 files of 1 MiB
constexpr int kPictureFolders = 200;
constexpr int kPicturesPerFolder = 100;
constexpr int kRepeats = 3;

double seconds_since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

double peak_rss_bytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) * 1024.0;
}

// Child modes: one measured operation in a process of its own, so that its peak memory is its own.
int run_child(const std::string& mode, const fs::path& first, const fs::path& second) {
  const auto start = Clock::now();
  if (mode == "write") {
    const auto written = pokira::write_pak(first, second);
    if (!written) {
      std::cerr << written.error() << "\n";
      return 1;
    }
  } else {
    const auto index = pokira::read_pak(first).index;
    if (!index || index->entries.size() != kPayloadFiles + 1) {
      std::cerr << "the pak did not read back\n";
      return 1;
    }
  }
  std::cout << seconds_since(start) << " " << peak_rss_bytes() << "\n";
  return 0;
}

struct Measured {
  double seconds;
  double peak_rss;
};

Measured measure_in_child(const std::string& mode, const fs::path& first, const fs::path& second) {
  const char* self = "/proc/self/exe";
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) std::exit(1);
  const pid_t child = fork();
  if (child == 0) {
    dup2(pipe_ends[1], STDOUT_FILENO);
    close(pipe_ends[0]);
    execl(self, self, mode.c_str(), first.c_str(), second.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipe_ends[1]);
  std::string output;
  char buffer[256];
  for (ssize_t count; (count = read(pipe_ends[0], buffer, sizeof buffer)) > 0;) output.append(buffer, count);
  close(pipe_ends[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::cerr << mode << " failed\n";
    std::exit(1);
  }
  Measured measured{};
  std::istringstream(output) >> measured.seconds >> measured.peak_rss;
  return measured;
}

Measured best_of(const std::string& mode, const fs::path& first, const fs::path& second) {
  Measured best{1e300, 0};
  for (int repeat = 0; repeat < kRepeats; ++repeat) {
    const auto measured = measure_in_child(mode, first, second);
    best.seconds = std::min(best.seconds, measured.seconds);
    best.peak_rss = std::max(best.peak_rss, measured.peak_rss);
  }
  return best;
}

// Bytes per second of `openssl speed` for AES-256-GCM on 16 KiB blocks; it prints thousands.
double openssl_gcm_speed() {
  FILE* speed = popen("openssl speed -evp aes-256-gcm -bytes 16384 -seconds 3 2>/dev/null", "r");
  if (!speed) return 0;
  double thousands = 0;
  char line[512];
  while (fgets(line, sizeof line, speed)) {
    const std::string text(line);
    if (text.starts_with("AES-256-GCM") || text.starts_with("aes-256-gcm")) {
      thousands = std::strtod(text.substr(text.find_last_of(' ', text.find_last_not_of(" \nk")) + 1).c_str(), nullptr);
    }
  }
  pclose(speed);
  return thousands * 1000.0;
}

void write_file(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void make_project(const fs::path& project) {
  std::mt19937_64 random(7);
  std::string bytes(kFileSize, '\0');
  write_file(project / "project.json", "{}");
  for (std::uint64_t file = 0; file < kPayloadFiles; ++file) {
    for (auto& byte : bytes) byte = static_cast<char>(random());
    write_file(project / "assets" / ("group" + std::to_string(file % 16)) / ("picture" + std::to_string(file) + ".png"),
               bytes);
  }
}

void make_pictures(const fs::path& project) {
  std::string png("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR\0\0\x01\0\0\0\0\x80\x08\x06\0\0\0", 29);
  png.append(71, 'x');
  for (int folder = 0; folder < kPictureFolders; ++folder) {
    for (int picture = 0; picture < kPicturesPerFolder; ++picture) {
      write_file(project / "assets" / ("scene" + std::to_string(folder)) / ("p" + std::to_string(picture) + ".png"), png);
    }
  }
}

// What touching the payload costs on this machine, whatever the format: filling fresh memory of
// its size and writing that to a file. Either can outweigh the cipher where page faults are slow.
struct MemoryFloor {
  double fill_seconds;
  double write_seconds;
};

// What touching the payload costs on this machine, whatever the format: filling fresh memory of
// its size and writing that to a file. Either can outweigh the cipher where page faults are slow.
MemoryFloor measure_memory_floor(const fs::path& work, std::size_t size) {
  auto start = Clock::now();
  std::string bytes(size, '\x5a');
  const double fill = seconds_since(start);
  start = Clock::now();
  write_file(work / "floor.bin", bytes);
  const double write = seconds_since(start);
  fs::remove(work / "floor.bin");
  std::printf("for scale: filling fresh 256 MiB takes %.0f ms, writing it to a file %.0f ms\n", fill * 1e3, write * 1e3);
  return {fill, write};
}

// The baseline: what any scan must do at least, open every file and read its header.
std::size_t walk_and_read_headers(const fs::path& assets) {
  std::size_t read_bytes = 0;
  char header[24];
  for (const auto& entry : fs::recursive_directory_iterator(assets)) {
    if (!entry.is_regular_file()) continue;
    const int descriptor = open(entry.path().c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) continue;
    const auto count = read(descriptor, header, sizeof header);
    if (count > 0) read_bytes += static_cast<std::size_t>(count);
    close(descriptor);
  }
  return read_bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4) return run_child(argv[1], argv[2], argv[3]);

  const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
  const fs::path work = base / ("pokira-host-bench-" + std::to_string(getpid()));
  fs::create_directories(work);
  std::cout << "files in " << work.native() << "\n";

  const auto project = work / "project";
  make_project(project);
  const double payload = static_cast<double>(kPayloadFiles * kFileSize);
  const double cipher = openssl_gcm_speed();
  std::printf("openssl speed aes-256-gcm, 16 KiB blocks: %.0f MB/s\n", cipher / 1e6);

  const auto pak = work / "gamedata.pak";
  const auto written = best_of("write", project, pak);
  const auto read = best_of("read", pak, "-");
  const auto report = [&](const char* what, const Measured& measured, double rss_goal) {
    const double throughput = payload / measured.seconds;
    std::printf("pak %-5s 256 MiB: %6.0f MB/s = %.2fx openssl, peak RSS %.2fx payload (goal <= %.1fx)\n", what,
                throughput / 1e6, cipher > 0 ? throughput / cipher : 0.0, measured.peak_rss / payload, rss_goal);
  };
  report("write", written, 2.2);
  report("read", read, 2.5);
  const auto floor = measure_memory_floor(work, static_cast<std::size_t>(payload));
  std::printf("pak write: %.2fx openssl (goal >= 0.5x); writing the payload alone to a file is %.2fx openssl\n",
              cipher > 0 ? payload / written.seconds / cipher : 0.0, cipher > 0 ? payload / floor.write_seconds / cipher : 0.0);
  std::printf("pak read: %.2fx the memory floor (goal >= 0.9x)\n", floor.fill_seconds / read.seconds);
  fs::remove_all(project);
  fs::remove(pak);

  const auto pictures = work / "pictures";
  make_pictures(pictures);
  double scan = 1e300, walk = 1e300;
  std::ostringstream ignored;
  for (int repeat = 0; repeat < kRepeats; ++repeat) {
    auto start = Clock::now();
    if (walk_and_read_headers(pictures / "assets") != 24u * kPictureFolders * kPicturesPerFolder) return 1;
    walk = std::min(walk, seconds_since(start));
    start = Clock::now();
    const auto manifest = pokira::rescan_assets(pictures, ignored);
    if (!manifest) {
      std::cerr << manifest.error() << "\n";
      return 1;
    }
    scan = std::min(scan, seconds_since(start));
  }
  std::printf("asset scan of %d PNGs: %.1f ms, walk reading 24 bytes each: %.1f ms, %.2fx (goal <= 1.5x)\n",
              kPictureFolders * kPicturesPerFolder, scan * 1e3, walk * 1e3, scan / walk);
  fs::remove_all(work);
  return 0;
}
