/*
 * Pictures the chat window, its menus and the notice board. Talk stages one conversation between
 * two other players, and the chat scenes run it first and then click their way to a menu, a form
 * or a viewer. They look for texts that Talk has sent, so a line reworded there can break a script
 * further down. The notice scenes do without Talk and publish a board through an admin client.
 */
#include "client/social/social_windows.h"
#include "gallery/gallery.h"
#include "game/social/chat_services.h"
#include "game/social/protocol.h"

namespace saltmere {
namespace {

void Talk(TestScreen& screen) {
  if (ChatWindow& chat = screen.Screen().Social().chat; chat.Hidden()) chat.ToggleChatVisible();
  TestWorld& world = screen.world;
  TestClient& barbaros = world.Join("Barbaros");
  TestClient& piri = world.Join("PiriReis");
  barbaros.OnServer().fleetTag = "KB";
  barbaros.OnServer().fleetId = 7;

  world.Server().ChatRules().lines.PostAnnouncement("Bu akşam 21.00'de ada savaşı var.", "TR");
  world.Server().ChatRules().lines.BroadcastClosedState();
  barbaros.Send(CmdChatSay, "2-1'de amiral gemisi çıktı, yardıma gelen var mı? Tek başıma batıramıyorum.");
  piri.Send(CmdChatSay, "Привет, капитаны! ⚓ 你好 🦜 🧭🥳🐙💰🎉");
  // The pauses keep the lines of any one speaker at least a second apart: Barbaros speaks at 0, 1
  // and 2 seconds, and so does PiriReis.
  world.Run(1s);
  barbaros.Send(CmdChatPrivate, "PiriReis", "Sen kuzeyden dolaş, ben güneyden geliyorum.");
  piri.Send(CmdChatPrivate, screen.Ship().playerName, "Elit güllen var mı?");
  world.Run(1s);
  piri.Send(CmdChatPrivate, "Barbaros", "Tamam, beş dakikaya oradayım.");
  barbaros.Send(CmdChatSay, "good luck, everyone");
  // This step brings the last line to the client before back() is read. Without it the translation
  // would be put on an earlier line, and the scenes that look for "herkese bol şans" would point
  // at the wrong one.
  screen.Step();
  ChatLog& log = screen.Screen().Social().chat.log;
  log.Translate(log.chatLines.back().uid, "herkese bol şans");
  screen.Step();
}

void Write(TestScreen& screen) {
  Talk(screen);
  screen.Click("PiriReis:");
  screen.Click("Özel Mesaj");
  screen.Type("Var, yüz tane vereyim");
  screen.Hover(screen.PlaceOf("herkese bol şans"));
}

// The chat rule changes after Talk, so the conversation itself was still sent under the earlier
// one.
void ChooseLanguage(TestScreen& screen) {
  Talk(screen);
  screen.world.Server().ChatRules().lines.SetChat(50, true, {});
  screen.Click("▾");
}

void Copy(TestScreen& screen) {
  Talk(screen);
  screen.ClickAt(screen.PlaceOf("herkese bol şans"), RightButton);
}

// Logged in as ADMIN, the script looks for a name followed by a bracket, while the ordinary
// player's scripts look for the name and a colon. A script therefore has to match the login its
// scene is listed with.
void Moderate(TestScreen& screen) {
  Talk(screen);
  screen.Click("Barbaros [");
  screen.Click("Banla ▶");
  screen.Click("Sohbet Yasağı ▶");
}

void Report(TestScreen& screen) {
  Talk(screen);
  screen.Click("Barbaros:", 0);
  screen.Click("Şikayet Et");
  screen.Type("Sürekli aynı şeyi yazıyor.");
}

void ReadPrivateLines(TestScreen& screen) {
  Talk(screen);
  screen.Click("PiriReis [", 0);
  screen.Click("Özel Mesajları");
  screen.Click("Barbaros  [ID");
}

// Every repeat adds the same five lines, one of them empty, so Publish(1) makes a board of 5 lines
// and Publish(5) one of 25. The count is captured by value, as the script runs after this function
// has returned.
GalleryScene::Script Publish(int repeats) {
  return [repeats](TestScreen& screen) {
    NoticeBoard board{.title = "Mart Duyuruları"};
    for (int i = 0; i < repeats; ++i) {
      board.lines.insert(
          board.lines.end(),
          {{.text = "Bahar Şenliği başladı!",
            .color = PackColor(TagOwn),
            .size = 22,
            .style = 1,
            .font = 4,
            .align = 1},
           {.text =
                "Hafta sonu boyunca bütün haritalarda iki kat tecrübe puanı kazanılır. Kupon kodunu markete yazmayı unutma."},
           {},
           {.text = "BAHAR2026",
            .color = PackColor(TagAlly),
            .size = 18,
            .style = 1,
            .font = 7,
            .copy = true},
           {.text = "İyi seyirler, kaptan.", .size = 12, .style = 2}});
    }
    // The board travels as JSON in an admin's command, and the step after it lets the pictured
    // client receive it.
    screen.world.JoinAdmin().Send(CmdAdminNoticePublish, {ToJson(board)});
    screen.Step();
  };
}

const GalleryScene Scenes[] = {
    {"chat", Write},
    {"chat-languages", ChooseLanguage},
    {"chat-copy", Copy},
    {"chat-moderation", Moderate, "ADMIN"},
    {"chat-report", Report},
    {"chat-private-viewer", ReadPrivateLines, "ADMIN"},
    {"chat-notice", Publish(1)},
    {"chat-notice-long", Publish(5)},
};

}  // namespace
}  // namespace saltmere
