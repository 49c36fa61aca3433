#include "navigation/SaveFailedDialog.h"

#include <vector>

#include <fmt/format.h>

#include "animation/UiObjectExtensions.h"
#include "engine/platform/Platform.h"
#include "engine/platform/TextMetrics.h"
#include "engine/ui/Button.h"
#include "navigation/NavigationManager.h"

namespace Quorlane::UX::Dialog {
namespace {

struct Piece {
  std::string text;
  bool startsWord;
};

// The words of a paragraph; a word wider than a line (a long path) is cut before each '/'.
std::vector<Piece> Pieces(std::string_view paragraph, float width, float fontSize) {
  std::vector<Piece> pieces;
  std::size_t start = 0;
  while (start <= paragraph.size()) {
    std::size_t end = paragraph.find(' ', start);
    if (end == std::string_view::npos)
      end = paragraph.size();
    const std::string_view word = paragraph.substr(start, end - start);
    const bool tooWide = Engine::Platform::Text().Measure(word, fontSize).x > width;
    for (std::size_t from = 0; from < word.size();) {
      const std::size_t slash = tooWide ? word.find('/', from + 1) : std::string_view::npos;
      const std::size_t to = slash == std::string_view::npos ? word.size() : slash;
      pieces.push_back({std::string(word.substr(from, to - from)), from == 0});
      from = to;
    }
    start = end + 1;
  }
  return pieces;
}

// Text elements do not wrap: lines are broken between words (or a path's parts) to fit.
std::string Wrap(std::string_view text, float width, float fontSize) {
  std::string wrapped;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos)
      end = text.size();
    std::string line;
    for (const Piece& piece : Pieces(text.substr(start, end - start), width, fontSize)) {
      const std::string longer =
          line.empty() ? piece.text : line + (piece.startsWord ? " " : "") + piece.text;
      if (!line.empty() && Engine::Platform::Text().Measure(longer, fontSize).x > width) {
        wrapped += line + '\n';
        line = piece.text;
      } else {
        line = longer;
      }
    }
    wrapped += line;
    if (end < text.size())
      wrapped += '\n';
    start = end + 1;
  }
  return wrapped;
}

}  // namespace

std::string SaveFailedDialog::Message(std::string_view cause) {
  return fmt::format(
      "Your progress cannot be saved: {}.\n\nYou can play on, but what you play now is lost "
      "when the game closes, unless saving works again before then.",
      cause);
}

void SaveFailedDialog::Initialize(std::string_view cause) {
  Engine::TextElement* messageText = MessageText.Get();
  if (!messageText)
    return;
  const float width = Libraries::Extensions::UiObjectExtensions::GetWidth(messageText->Object());
  messageText->SetText(Wrap(Message(cause), width, messageText->FontSize()));
}

void SaveFailedDialog::OnCreate() {
  Engine::UiObject* closeButton = CloseButton.Get();
  auto* button = closeButton ? closeButton->GetComponent<Engine::Button>() : nullptr;
  if (!button)
    return;
  button->RemoveAllPressActions();
  button->AddPressAction([] {
    if (Manager::NavigationManager* navigation = Manager::NavigationManager::Instance)
      navigation->HideSaveFailedDialog();
  });
}

void SaveFailedDialog::RemapReferences(const Engine::CloneMap& map) {
  MessageText = map.Remap(MessageText);
  CloseButton = map.Remap(CloseButton);
}

}  // namespace Quorlane::UX::Dialog
