/*
 * Makes the recogniser in Run, on a worker thread where possible, and hands it out through Get.
 * Run's results are read only after Wait has joined the thread, so they need no lock.
 */
#include "draw/recogniser_build.h"

namespace draw {

RecogniserBuild::RecogniserBuild(const core::StrokeTable& strokes, const core::KanjiTable* facts)
    : strokes_(strokes), facts_(facts) {
  thread_.Reset(CreateThread(nullptr, 0, &RecogniserBuild::Run, this, 0, nullptr));
  // No thread to be had: made here and now instead.
  if (!thread_) Run(this);
}

RecogniserBuild::~RecogniserBuild() { Wait(); }

DWORD WINAPI RecogniserBuild::Run(void* self) {
  auto& build = *static_cast<RecogniserBuild*>(self);
  try {
    build.recogniser_.emplace(build.strokes_, build.facts_);
  } catch (...) {
    // An exception leaving the thread's entry function would end the program; Get rethrows it
    // instead.
    build.error_ = std::current_exception();
  }
  return 0;
}

void RecogniserBuild::Wait() {
  if (!thread_) return;
  WaitForSingleObject(thread_.Get(), INFINITE);
  thread_.Reset();
}

const core::HandwritingRecogniser& RecogniserBuild::Get() {
  Wait();
  if (error_) std::rethrow_exception(error_);
  return *recogniser_;
}

}  // namespace draw
