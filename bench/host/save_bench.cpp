// A project save of 400 scene files (about 12 KB each, every one replacing an earlier text) by the
// host's save_project, against the same safe writes done by a script (bench/host/save_floor.py: for
// each file a backup copy and the new text, each written under a temporary name, synced and renamed,
// then the folder synced) on the same disk, in the same folder (bash bench/host/run.sh save). Goal: at
// most 1.5×.
// The host's figure includes what makes the save one unit (the save marker and the generation, each
// synced, and the one clean-up of temporaries); neither figure includes the page's bridge call or
// process start. Runs alternate between the two, and the median of each is reported.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "project_file_save.hpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kFiles = 400;
constexpr int kRepeats = 7;

std::string scene_text(const std::string& name, const std::string& version) {
  std::string text;
  for (int line = 0; line < 300; ++line) text += "{\"id\": \"" + name + "\", \"v\": \"" + version + "\"}\n";
  return text;
}

std::string name_of(int index) {
  char name[16];
  std::snprintf(name, sizeof name, "s%03d.json", index);
  return name;
}

void make_project(const fs::path& project) {
  fs::remove_all(project);
  fs::create_directories(project / "scenes");
  std::ofstream(project / "project.json") << "{}";
  for (int index = 0; index < kFiles; ++index) std::ofstream(project / "scenes" / name_of(index)) << scene_text(name_of(index), "old");
}

double host_save(const fs::path& project, int round) {
  std::vector<pokira::ProjectFileText> files;
  for (int index = 0; index < kFiles; ++index) {
    files.push_back({"scenes/" + name_of(index), scene_text(name_of(index), std::to_string(round))});
  }
  const auto start = Clock::now();
  const auto saved = pokira::save_project(project, files, 1700000000 + round);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  if (!saved) {
    std::cerr << "save failed: " << saved.error() << "\n";
    std::exit(1);
  }
  return seconds;
}

double floor_save(const fs::path& script, const fs::path& project, int round) {
  const auto command = "python3 '" + script.native() + "' '" + project.native() + "' floor" + std::to_string(round) + " " +
                       std::to_string(kFiles);
  FILE* output = popen(command.c_str(), "r");
  double seconds = 0;
  if (!output || std::fscanf(output, "%lf", &seconds) != 1 || pclose(output) != 0) {
    std::cerr << "the floor script failed\n";
    std::exit(1);
  }
  return seconds;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: save_bench WORK_FOLDER FLOOR_SCRIPT\n";
    return 2;
  }
  const fs::path work = argv[1];
  const fs::path host_project = work / "host", floor_project = work / "floor";
  make_project(host_project);
  make_project(floor_project);
  std::vector<double> host, floor;
  for (int round = 0; round < kRepeats; ++round) {
    host.push_back(host_save(host_project, round));
    floor.push_back(floor_save(argv[2], floor_project, round));
  }
  fs::remove_all(work);
  const double ratio = median(host) / median(floor);
  std::printf("save of %d files (backup + new text each, synced): host %.1f ms, script floor %.1f ms, %.2f× (goal ≤ 1.5×) %s\n",
              kFiles, median(host) * 1000, median(floor) * 1000, ratio, ratio <= 1.5 ? "ok" : "OVER");
  return 0;
}
