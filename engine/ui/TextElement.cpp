/*
 * Works out how a string sits in its rectangle: wrapped into lines, shrunk to a smaller font size,
 * or left alone while the layout is sized to it. Setters drop the cached result in shown where it
 * depends on their value, and the wrapping and shrinking wait until ShownText or ShownFontSize
 * asks Fitted. ApplyFit goes the other way and writes the measured size into the LayoutRect at
 * once. Both ways need the scene, so a detached element reports what was set.
 */
#include "engine/ui/TextElement.h"

#include <string_view>
#include <vector>

#include "engine/platform/TextMetrics.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Scene.h"
#include "engine/ui/UiObject.h"
#include "util/Utf8.h"

namespace Quorlane::Engine {

namespace {

// Halvings of the font size between the largest that fits and one that does not: the size
// found is within 1/4096 of the largest that fits.
constexpr int FitSteps = 12;

// A piece of a paragraph that a line may end after; the pieces of one word join without a
// space.
struct Piece {
  std::string_view text;
  bool startsWord;
};

// Fills lines greedily for one face, size and width. Pieces are views into the text given to Wrap,
// so that text must stay alive during the call.
class Wrapper {
 public:
  Wrapper(const TextMetrics& metrics, TextFace face, float width, float fontSize)
      : metrics(metrics), face(face), width(width), fontSize(fontSize) {}

  std::string Wrap(std::string_view text) const {
    std::string wrapped;
    std::size_t start = 0;
    // A newline at the end still opens an empty last paragraph: "a\n" gives "a", the break, then
    // an empty string, so no line of the set text is lost.
    while (true) {
      const std::size_t end = text.find('\n', start);
      wrapped +=
          WrapParagraph(text.substr(start, end == std::string_view::npos ? end : end - start));
      if (end == std::string_view::npos)
        return wrapped;
      wrapped += '\n';
      start = end + 1;
    }
  }

 private:
  bool Fits(std::string_view line) const {
    return metrics.MeasureIn(face, line, fontSize).x <= width;
  }

  std::string WrapParagraph(std::string_view paragraph) const {
    std::string wrapped;
    std::string line;
    for (const Piece& piece : Pieces(paragraph)) {
      std::string longer = line;
      if (!line.empty() && piece.startsWord)
        longer += ' ';
      longer += piece.text;
      // An empty line takes a piece of any width, so a letter wider than the rectangle gets its
      // own line instead of a blank one before it.
      if (!line.empty() && !Fits(longer)) {
        wrapped += line;
        wrapped += '\n';
        line = piece.text;
      } else {
        line = std::move(longer);
      }
    }
    return wrapped + line;
  }

  std::vector<Piece> Pieces(std::string_view paragraph) const {
    std::vector<Piece> pieces;
    std::size_t start = 0;
    // Two spaces in a row give an empty word between them, and joining it within a line puts both
    // spaces back. An empty paragraph gives one empty word.
    while (start <= paragraph.size()) {
      std::size_t end = paragraph.find(' ', start);
      if (end == std::string_view::npos)
        end = paragraph.size();
      AddWord(paragraph.substr(start, end - start), pieces);
      start = end + 1;
    }
    return pieces;
  }

  // A word wider than a line is cut before each '/' (a path breaks at its folders), and a
  // part still too wide between its letters.
  void AddWord(std::string_view word, std::vector<Piece>& pieces) const {
    if (Fits(word)) {
      pieces.push_back({word, true});
      return;
    }
    bool first = true;
    for (std::size_t from = 0; from < word.size();) {
      // The search skips the '/' that opens this part, or the same one would be found again and
      // the loop would not advance: "/ab/cd" is cut into "/ab" and "/cd".
      const std::size_t slash = word.find('/', from + 1);
      const std::size_t to = slash == std::string_view::npos ? word.size() : slash;
      const std::string_view part = word.substr(from, to - from);
      if (Fits(part)) {
        pieces.push_back({part, first});
      } else {
        for (const std::string_view letter : Libraries::Utf8::Split(part)) {
          pieces.push_back({letter, first});
          first = false;
        }
      }
      first = false;
      from = to;
    }
  }

  const TextMetrics& metrics;
  TextFace face;
  float width;
  float fontSize;
};

}  // namespace

void TextElement::SetText(std::string value) {
  if (value == text)
    return;
  text = std::move(value);
  // Fitted checks only the rectangle and the metrics itself, so a setter whose value the lines
  // depend on must clear this.
  shown.valid = false;
  SetVerticesDirty();
  ApplyFit();
}

void TextElement::SetFontSize(float value) {
  if (value == fontSize)
    return;
  fontSize = value;
  shown.valid = false;
  SetVerticesDirty();
  ApplyFit();
}

void TextElement::SetAlignment(TextAlignment value) {
  if (value == alignment)
    return;
  alignment = value;
  SetVerticesDirty();
}

void TextElement::SetFace(TextFace value) {
  if (value == face)
    return;
  face = value;
  shown.valid = false;
  SetVerticesDirty();
  ApplyFit();
}

void TextElement::SetFit(TextFit value) {
  fit = value;
  ApplyFit();
}

void TextElement::SetOverflow(TextOverflow value) {
  if (value == overflow)
    return;
  overflow = value;
  shown.valid = false;
  SetVerticesDirty();
}

Vector2 TextElement::PreferredSize() const {
  return GetScene().GetTextMetrics().MeasureIn(face, text, fontSize);
}

const std::string& TextElement::ShownText() const {
  return KeepsInside() && IsAttached() ? Fitted().text : text;
}

float TextElement::ShownFontSize() const {
  return KeepsInside() && IsAttached() ? Fitted().fontSize : fontSize;
}

// Local y grows upwards, so the upper rows count from yMax: in an area 100 high starting at 0, a
// block 20 high gets y = 80, 40 or 0. A block larger than the area sticks out evenly when centred.
Rect TextElement::BlockRect(Vector2 size) const {
  const Rect area = DrawRect();
  float x = area.xMin;
  float y = area.yMin;
  switch (alignment) {
    case TextAlignment::UpperCenter:
    case TextAlignment::MiddleCenter:
    case TextAlignment::LowerCenter:
      x = area.xMin + (area.width - size.x) * 0.5f;
      break;
    case TextAlignment::UpperRight:
    case TextAlignment::MiddleRight:
    case TextAlignment::LowerRight:
      x = area.xMax() - size.x;
      break;
    default:
      break;
  }
  switch (alignment) {
    case TextAlignment::UpperLeft:
    case TextAlignment::UpperCenter:
    case TextAlignment::UpperRight:
      y = area.yMax() - size.y;
      break;
    case TextAlignment::MiddleLeft:
    case TextAlignment::MiddleCenter:
    case TextAlignment::MiddleRight:
      y = area.yMin + (area.height - size.y) * 0.5f;
      break;
    default:
      break;
  }
  return {x, y, size.x, size.y};
}

const TextElement::Shown& TextElement::Fitted() const {
  const Vector2 box = DrawRect().Size();
  const TextMetrics& metrics = GetScene().GetTextMetrics();
  if (shown.valid && shown.box == box && shown.metrics == &metrics)
    return shown;
  // Stored as valid before any measuring, so the early return for an empty rectangle leaves a
  // usable result: the set text at the set size.
  shown = {text, fontSize, box, &metrics, true};
  if (box.x <= 0.0f || box.y <= 0.0f)
    return shown;  // nothing fits nowhere: drawn as it is
  auto lay = [&](float size) {
    return overflow == TextOverflow::Wrap ? Wrapper(metrics, face, box.x, size).Wrap(text) : text;
  };
  auto fits = [&](const std::string& lines, float size) {
    const Vector2 needed = metrics.MeasureIn(face, lines, size);
    return needed.x <= box.x && needed.y <= box.y;
  };
  std::string lines = lay(fontSize);
  if (fits(lines, fontSize)) {
    shown.text = std::move(lines);
    return shown;
  }
  // Bisection: fitting is 0 or a size that fitted, failing a size that did not. From 36 the first
  // try is 18, then 27 if that fitted or 9 if not. The lines are kept with their size, since
  // another size may wrap differently.
  float fitting = 0.0f;
  std::string fittingLines;
  float failing = fontSize;
  for (int step = 0; step < FitSteps; ++step) {
    const float size = (fitting + failing) * 0.5f;
    std::string tried = lay(size);
    if (fits(tried, size)) {
      fitting = size;
      fittingLines = std::move(tried);
    } else {
      failing = size;
    }
  }
  // Even the smallest size tried is too large (a rectangle too small to read anything
  // in): the smallest is drawn.
  if (fitting <= 0.0f) {
    fitting = failing;
    fittingLines = lay(failing);
  }
  shown.text = std::move(fittingLines);
  shown.fontSize = fitting;
  return shown;
}

void TextElement::OnAttached(AttachKind kind) {
  Graphic::OnAttached(kind);
  if (kind == AttachKind::Added)
    ApplyFit();
}

void TextElement::ApplyFit() {
  if (fit == TextFit::None || !IsAttached())
    return;
  UiObject& object = Object();
  LayoutRect* layout = object.GetLayoutRect();
  if (!layout)
    layout = &object.AddComponent<LayoutRect>();
  const Vector2 preferred = PreferredSize();
  const Vector2 current = layout->Size();
  // With Width the height is kept: a text measuring 120 by 40 in a layout of 200 by 50 makes it
  // 120 by 50.
  layout->SetSize({preferred.x, fit == TextFit::WidthAndHeight ? preferred.y : current.y});
}

}  // namespace Quorlane::Engine
