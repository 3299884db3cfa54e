// A save killed at any point of its writing: the file beside it always loads, whole and sound,
// with either the content before the save or the new one, and the next save leaves no temporary
// file of the killed ones behind.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include "common/TestSupport.h"
#include "model/CDataStorage.h"
#include "properties/UAtomicFile.h"

namespace fp {
namespace {

namespace fs = std::filesystem;

constexpr const char* BuildVersion = "2.0.0.500";
constexpr int SectionsPerSave = 40;
constexpr int ItemsPerSection = 60;

// A store the size of a project with many selections (several blocks of a save), every value
// telling the generation that wrote it.
void WriteGeneration(TDataStorage& Storage, int Generation) {
  for (int s = 0; s < SectionsPerSave; ++s) {
    const std::string section = "Selection" + std::to_string(s);
    for (int i = 0; i < ItemsPerSection; ++i)
      Storage.WriteString(section, "Value" + std::to_string(i),
                          "generation " + std::to_string(Generation) + " item " + std::to_string(i));
    Storage.WriteInteger(section, "Generation", Generation);
  }
}

// The generation of the file, or -1 when it does not load whole, sound and of one generation.
int LoadedGeneration(const fs::path& File) {
  TDataStorage storage(false, BuildVersion);
  if (!storage.LoadFromFile(File.string()) || storage.ContentCheck() != TContentCheck::ccSound)
    return -1;
  const int generation = storage.ReadInteger("Selection0", "Generation", -1);
  for (int s = 0; s < SectionsPerSave; ++s) {
    const std::string section = "Selection" + std::to_string(s);
    if (storage.ReadInteger(section, "Generation", -2) != generation ||
        storage.ReadString(section, "Value" + std::to_string(ItemsPerSection - 1), "") !=
            "generation " + std::to_string(generation) + " item " + std::to_string(ItemsPerSection - 1))
      return -1;
  }
  return generation;
}

int TemporaryFilesIn(const fs::path& Folder) {
  int count = 0;
  for (const auto& entry : fs::directory_iterator(Folder))
    count += IsSaveTemporaryName(entry.path().filename().string()) ? 1 : 0;
  return count;
}

// How many steps a save of one generation passes (made, each block, flushed, renamed).
int StepsOfASave(const fs::path& Folder) {
  int steps = 0;
  SetSaveStepHookForTests([&steps](TSaveStep, std::size_t) { ++steps; });
  {
    TDataStorage storage((Folder / "Measure.fqprj").string(), true, BuildVersion);
    WriteGeneration(storage, 0);
    storage.Close();
  }
  SetSaveStepHookForTests(nullptr);
  fs::remove(Folder / "Measure.fqprj");
  return steps;
}

// Saves Generation to File in a child process that is killed (SIGKILL) at step KillAt of the
// save; answers whether it died so.
bool SaveKilledAt(const fs::path& File, int Generation, int KillAt) {
  const pid_t child = ::fork();
  if (child == 0) {
    int step = 0;
    SetSaveStepHookForTests([&step, KillAt](TSaveStep, std::size_t) {
      if (++step == KillAt)
        ::raise(SIGKILL);
    });
    try {
      TDataStorage storage(File.string(), true, BuildVersion);
      WriteGeneration(storage, Generation);
      storage.Close();
    } catch (...) {
      ::_exit(2);
    }
    ::_exit(0);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child)
    return false;
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

TEST(InterruptedSave, AHundredKilledSavesLeaveALoadableFileAndTheNextSaveNoDebris) {
  test::TempDir dir;
  const fs::path file = dir / "Plant.fqprj";
  const int steps = StepsOfASave(dir.Path());
  ASSERT_GE(steps, 5) << "a save of this size passes several blocks";
  {
    TDataStorage storage(file.string(), true, BuildVersion);
    WriteGeneration(storage, 0);
    storage.Close();
  }

  // The points are drawn from a fixed seed: every run kills the same saves at the same steps.
  std::mt19937 random(90);
  std::uniform_int_distribution<int> killAt(1, steps);
  int current = 0;
  int killedBeforeRename = 0;
  for (int generation = 1; generation <= 100; ++generation) {
    const int step = killAt(random);
    ASSERT_TRUE(SaveKilledAt(file, generation, step)) << "generation " << generation << ", step " << step;
    // Only a save that reached its last step (the rename) replaced the file.
    if (step == steps)
      current = generation;
    else
      ++killedBeforeRename;
    EXPECT_EQ(LoadedGeneration(file), current) << "generation " << generation << " killed at step " << step;
    // Each save first removes what the killed ones before it left: only its own stays.
    EXPECT_EQ(TemporaryFilesIn(dir.Path()), step == steps ? 0 : 1) << "generation " << generation;
  }
  ASSERT_GT(killedBeforeRename, 0);

  {
    TDataStorage storage(file.string(), true, BuildVersion);
    WriteGeneration(storage, 101);
    storage.Close();
  }
  EXPECT_EQ(TemporaryFilesIn(dir.Path()), 0);
  EXPECT_EQ(LoadedGeneration(file), 101);
}

} // namespace
} // namespace fp
