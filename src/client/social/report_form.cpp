/*
 * Takes down the reason for reporting a player and sends it together with the clicked line, if
 * there was one. Open stores the target and empties the text, the form is laid out anew every
 * frame, and both buttons end in Close. Whether it shows is decided by a flag in the session's
 * windows, not by a member here.
 */
#include "client/social/report_form.h"

#include "client/social/chat_look.h"
#include "client/ui/session.h"
#include "game/social/protocol.h"
#include "platform/core/text.h"

namespace saltmere {
namespace {

constexpr float MaxWidth = 440;
constexpr float BaseHeight = 250;
constexpr float TitleHeight = 32;
constexpr float Margin = 14;
constexpr float MaxQuoteHeight = 70;
constexpr float CaptionHeight = 20;
constexpr Color CaptionColor = White.WithAlpha(0.8f);

// Used both to measure the quote and to draw it; the two must agree, or the band would not fit its
// text.
TextStyle QuoteStyle() { return UiFonts::Styled(LabelStyle.Italic().Clip().Colored({1, 0.92f, 0.7f})); }
std::string InQuotes(const std::string& text) { return "“" + text + "”"; }

}  // namespace

void ReportForm::Open(ChatTarget reported) {
  target = std::move(reported);
  reportText.clear();
  session.windows.Open(WindowCode::Report);
  // A pending wish of the chat for the focus would compete with the form's own field.
  session.windows.chatWantFocus = false;
  Gui::Focus(ChatLook::ReportInputName);
}

void ReportForm::Close() {
  session.windows.reportOpen = false;
  Gui::ClearFocus();
}

void ReportForm::DrawReportWindow() {
  session.windows.reportRect = {};
  if (!session.windows.reportOpen) return;

  const float width = std::min(UiScale::W() - 20, MaxWidth);
  // The 48 are two margins of 14 and two insets of 10. The 30 are the caption's 20, a gap of 2 and
  // the band's insets of 4 above and below, so the text gets just the height measured. A quote 100
  // high is held to 70, which makes the block 100 and the form 350 high. Without a quote the block
  // takes no room.
  const float quoteBlock =
      target.quote.empty()
          ? 0
          : std::min(Gui::TextHeight(InQuotes(target.quote), QuoteStyle(), width - 48), MaxQuoteHeight) + 30;
  const Rect form = session.windows.reportRect =
      Rect::Centered({UiScale::W() / 2, UiScale::H() / 2}, width, BaseHeight + quoteBlock);
  ChatLook::DrawFrame(form, ChatLook::MenuBody, 2);
  const Rect title{form.x + 2, form.y + 2, form.width - 4, TitleHeight};
  UiDraw::Header(title, BarRed);
  UiDraw::Label(title.Inset(Margin - 2, 0), "Şikayet: " + target.name, 15, Gold, Anchor::MiddleLeft);

  const Rect quote{form.x + Margin, title.Bottom() + 8, width - 2 * Margin, quoteBlock};
  if (quoteBlock > 0) DrawQuote(quote);
  const Rect caption{quote.x, quote.Bottom() + 4, quote.width, CaptionHeight};
  // The 200 is fixed text, while the field below goes by MaxChatLength; a change of that constant
  // has to be made here too.
  UiDraw::Label(caption, "Gerekçeni yaz (en fazla 200 karakter):", 12, CaptionColor, Anchor::MiddleLeft,
                false);
  reportText = Gui::TextArea({quote.x, caption.Bottom() + 6, quote.width, 110}, ChatLook::ReportInputName,
                             reportText, MaxChatLength, UiFonts::Styled(FieldStyle.Padded(6)));
  DrawButtons(form);
  UiDraw::ConsumePress(form);
}

void ReportForm::DrawQuote(const Rect& block) const {
  UiDraw::Label({block.x, block.y, block.width, CaptionHeight},
                fmt::format("Şikayet edilen yazı ({}):", target.quoteTime), 12, CaptionColor,
                Anchor::MiddleLeft, false);
  const Rect band{block.x, block.y + CaptionHeight, block.width, block.height - CaptionHeight - 2};
  UiDraw::Rect(band, Black.WithAlpha(0.5f));
  Gui::Label(band.Inset(10, 4), InQuotes(target.quote), QuoteStyle());
}

void ReportForm::DrawButtons(const Rect& form) {
  // Two buttons and three margins fill the width: at 440 each button gets (440 - 42) / 2 = 199.
  const Rect send{form.x + Margin, form.Bottom() - 46, (form.width - 3 * Margin) / 2, 34};
  if (BigButton(send, "Gönder", GreenBtn, GreenBtnHi, !IsBlank(reportText), Gui::Mouse())) {
    // The id is 0 unless this player is a moderator, so for others the name alone tells who is
    // reported.
    session.Send(CmdReport, target.name, target.id, reportText, target.quote, target.quoteTime);
    Close();
  }
  if (BigButton(send.Moved(send.width + Margin, 0), "İptal", RedBtn, RedBtnHi, true, Gui::Mouse())) Close();
}

}  // namespace saltmere
