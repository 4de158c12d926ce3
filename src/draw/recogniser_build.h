#pragma once
// The recogniser made on a thread of its own at the pad's first opening:
// deriving every reference's shapes takes about half a second, which the
// pad spends showing itself and the user drawing the first stroke instead
// of waiting. The first candidates wait for it when it is not done yet.
#include <windows.h>

#include <exception>
#include <optional>

#include "core/handwriting_recogniser.h"
#include "forms/handles.h"

namespace draw {

class RecogniserBuild {
 public:
  // The tables are read already (on this thread) and must outlive the
  // build; the thread only reads them. One found damaged meanwhile is
  // marked so, never replaced under the thread (DataFile::MarkDamaged).
  RecogniserBuild(const core::StrokeTable& strokes, const core::KanjiTable* facts);
  // Waits for the thread.
  ~RecogniserBuild();
  RecogniserBuild(const RecogniserBuild&) = delete;
  RecogniserBuild& operator=(const RecogniserBuild&) = delete;

  // The recogniser, once made (waits for it); what made it fail is thrown
  // here, on the caller's thread.
  const core::HandwritingRecogniser& Get();

 private:
  static DWORD WINAPI Run(void* self);
  void Wait();

  const core::StrokeTable& strokes_;
  const core::KanjiTable* facts_;
  std::optional<core::HandwritingRecogniser> recogniser_;
  std::exception_ptr error_;
  forms::UniqueKernelHandle thread_;
};

}  // namespace draw
