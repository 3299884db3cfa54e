#pragma once
// The entry points that fuzzing drives: each takes one input as a user could hand it to the
// program (a file's bytes, a code pasted from an order list) and checks what the program must do
// with it: refuse it with its documented error, or take it in whole and give it back unchanged.
// A broken rule is reported through GoogleTest's assertions; any exception other than the
// target's documented refusals escapes. The libFuzzer programs and the corpus replay of every
// test build call the same entry points.

#include <string>
#include <string_view>
#include <vector>

namespace fp::fuzz {

// An input made from the test fixtures, named for its file.
struct TSeed {
  std::string Name;
  std::string Bytes;
};

struct TFuzzTarget {
  // The name of its fuzzer ("fuzz_" + Name) and of its corpus folder.
  const char* Name;
  // Once per process before the first input: what the target needs (class registries, the
  // property service, a catalogue). Empty when ready, else why the target cannot run here.
  std::string (*Prepare)();
  void (*Run)(std::string_view Input);
  // Well-formed inputs from the test fixtures; after Prepare.
  std::vector<TSeed> (*Seeds)();
};

// Every target, in a fixed order.
const std::vector<TFuzzTarget>& FuzzTargets();
// The target of that name; raises std::invalid_argument for an unknown one.
const TFuzzTarget& FuzzTargetNamed(std::string_view Name);

// Text with every byte outside printable ASCII written as \xNN, for messages.
std::string Printable(std::string_view Text);

// A folder of the system's temporary folder for the files a target writes, one per process,
// removed at exit.
const std::string& ScratchFolder();

// ---- the targets ----

std::string PrepareProject();
void RunProject(std::string_view Input);
std::vector<TSeed> ProjectSeeds();

std::string PrepareFavorites();
void RunFavorites(std::string_view Input);
std::vector<TSeed> FavoritesSeeds();

std::string PrepareTypeCode();
void RunTypeCode(std::string_view Input);
std::vector<TSeed> TypeCodeSeeds();

std::string PrepareEjectorModel();
void RunEjectorModel(std::string_view Input);
std::vector<TSeed> EjectorModelSeeds();

std::string PrepareComponentData();
void RunComponentData(std::string_view Input);
std::vector<TSeed> ComponentDataSeeds();

} // namespace fp::fuzz
