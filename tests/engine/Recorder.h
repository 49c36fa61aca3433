/*
 * A component double that turns the order of lifecycle calls into a list of strings that tests can
 * compare, with the steps of several recorders mixed in one journal.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Component.h"
#include "engine/ui/UiObject.h"

namespace Quorlane::Engine::Testing {

// Writes "tag:step" for every lifecycle step into a shared journal; optional actions let
// a test act from inside a step.
class Recorder : public Component {
 public:
  using Action = std::function<void(Recorder&)>;

  Recorder(std::vector<std::string>& journal, std::string tag)
      : journal(&journal), tag(std::move(tag)) {}

  Action onCreate, onFirstFrame, onFrame, onDestroy;
  int frames = 0;

  const std::string& Tag() const { return tag; }

  // The copy keeps the tag, actions and frame count and writes to the same journal, which must
  // outlive both.
  std::unique_ptr<Component> Clone() const override { return std::make_unique<Recorder>(*this); }

 protected:
  bool HasFrameStep() const override { return true; }
  void OnCreate() override { Note("create", onCreate); }
  void OnActivate() override { Note("activate", {}); }
  void OnFirstFrame() override { Note("first", onFirstFrame); }
  void OnFrame() override {
    ++frames;
    Note("frame", onFrame);
  }
  void OnDeactivate() override { Note("deactivate", {}); }
  void OnDestroy() override { Note("destroy", onDestroy); }

 private:
  // Writes before it acts, so whatever the action sets off lands after this step in the journal;
  // an empty action is skipped, as calling it would throw.
  void Note(const char* step, const Action& action) {
    journal->push_back(tag + ":" + step);
    if (action)
      action(*this);
  }

  std::vector<std::string>* journal;
  std::string tag;
};

}  // namespace Quorlane::Engine::Testing
