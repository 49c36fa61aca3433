/*
 * Keeps channels, scheduled and displayed notifications in memory and mirrors them to one JSON
 * file. Loading fills the lists, and each public operation first lets DisplayDue move entries
 * whose time has come from scheduled to displayed, where timing matters to it. Nothing fires by
 * itself: time is looked at only when the object is constructed or called. DisplayDue changes
 * memory alone, so whoever calls it must also call Save. The free listing function works from the
 * file directly and leaves it untouched.
 */
#include "engine/desktop/DesktopNotifications.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/desktop/DataFiles.h"
#include "util/Clock.h"
#include "util/Log.h"

namespace Quorlane::Engine::Desktop {

namespace {

using Libraries::DateTime;
using Libraries::Log;
using nlohmann::json;

// Importance is stored as its number, so renumbering the enum would change the meaning of files
// already saved.
json ChannelToJson(const NotificationChannel& c) {
  return {{"Id", c.Id},
          {"Name", c.Name},
          {"Description", c.Description},
          {"Importance", static_cast<int>(c.Importance)},
          {"EnableLights", c.EnableLights},
          {"EnableVibration", c.EnableVibration},
          {"CanShowBadge", c.CanShowBadge}};
}

// Only Id is required. A missing one throws, as does a member of the wrong type, and ReadStore
// then drops the whole store, not just this channel.
NotificationChannel ChannelFromJson(const json& j) {
  NotificationChannel c;
  c.Id = j.at("Id").get<std::string>();
  c.Name = j.value("Name", std::string());
  c.Description = j.value("Description", std::string());
  // Clamped before the cast so that an edited file cannot produce a value outside the enum's
  // range: -2 becomes 0, and a number above High becomes High.
  c.Importance = static_cast<NotificationImportance>(
      std::clamp(j.value("Importance", 3), 0, static_cast<int>(NotificationImportance::High)));
  c.EnableLights = j.value("EnableLights", false);
  c.EnableVibration = j.value("EnableVibration", false);
  c.CanShowBadge = j.value("CanShowBadge", false);
  return c;
}

json NotificationToJson(const ScheduledNotification& n) {
  return {{"Id", n.Id},
          {"Channel", n.ChannelId},
          {"Title", n.Notification.Title},
          {"Text", n.Notification.Text},
          {"FireTime", n.Notification.FireTime.ToIsoString()},
          {"SmallIcon", n.Notification.SmallIcon},
          {"LargeIcon", n.Notification.LargeIcon}};
}

ScheduledNotification NotificationFromJson(const json& j) {
  ScheduledNotification n;
  n.Id = j.at("Id").get<int>();
  n.ChannelId = j.at("Channel").get<std::string>();
  n.Notification.Title = j.value("Title", std::string());
  n.Notification.Text = j.value("Text", std::string());
  // Unlike the texts and icons, the fire time has no usable default, so a missing or unparsable
  // one throws.
  const auto time = DateTime::Parse(j.at("FireTime").get<std::string>());
  if (!time)
    throw std::invalid_argument("FireTime is not a date-time");
  n.Notification.FireTime = *time;
  n.Notification.SmallIcon = j.value("SmallIcon", std::string());
  n.Notification.LargeIcon = j.value("LargeIcon", std::string());
  return n;
}

struct Store {
  std::vector<NotificationChannel> channels;
  std::vector<ScheduledNotification> scheduled;
  std::vector<ScheduledNotification> displayed;
  int nextId = 1;
};

// A missing file is an empty store; a damaged one is logged and treated as empty (and
// replaced at the next change), since reminders are rebuilt whenever a level is shown.
Store ReadStore(const std::filesystem::path& file) {
  Store store;
  const auto text = DataFiles::Read(file);
  if (!text)
    return store;
  try {
    const json root = json::parse(*text);
    for (const json& c : root.at("Channels"))
      store.channels.push_back(ChannelFromJson(c));
    for (const json& n : root.at("Scheduled"))
      store.scheduled.push_back(NotificationFromJson(n));
    // Displayed may be absent, whereas a file without Channels or Scheduled counts as damaged.
    for (const json& n : root.value("Displayed", json::array()))
      store.displayed.push_back(NotificationFromJson(n));
    store.nextId = std::max(1, root.value("NextId", 1));
  } catch (const std::exception& e) {
    Log::Error("Pending reminders in " + file.string() + " are unreadable and were dropped (" +
               e.what() + "); the next level shown schedules them again");
    // A fresh store is returned because the local one may already hold entries read before the
    // failure.
    return Store{};
  }
  return store;
}

// The id breaks ties between equal fire times, which gives a fixed order even though std::sort is
// not stable.
bool EarlierFirst(const ScheduledNotification& a, const ScheduledNotification& b) {
  return a.Notification.FireTime != b.Notification.FireTime
             ? a.Notification.FireTime < b.Notification.FireTime
             : a.Id < b.Id;
}

}  // namespace

DesktopNotifications::DesktopNotifications(std::filesystem::path dataFolder)
    : file(std::move(dataFolder) / FileName) {
  Load();
}

void DesktopNotifications::Load() {
  Store store = ReadStore(file);
  channels = std::move(store.channels);
  scheduled = std::move(store.scheduled);
  displayed = std::move(store.displayed);
  nextId = store.nextId;
  // The stored counter is not relied on alone: with NextId 3 and a scheduled id 7, the next id is
  // 8, so no id still in either list is handed out again.
  for (const auto& n : scheduled)
    nextId = std::max(nextId, n.Id + 1);
  for (const auto& n : displayed)
    nextId = std::max(nextId, n.Id + 1);
  if (DisplayDue())
    Save();
}

void DesktopNotifications::Save() const {
  json root;
  root["NextId"] = nextId;
  // Set explicitly so that an empty list is still written as []. Without the key, the next
  // ReadStore would throw on Channels or Scheduled and drop everything.
  root["Channels"] = json::array();
  for (const auto& c : channels)
    root["Channels"].push_back(ChannelToJson(c));
  root["Scheduled"] = json::array();
  for (const auto& n : scheduled)
    root["Scheduled"].push_back(NotificationToJson(n));
  root["Displayed"] = json::array();
  for (const auto& n : displayed)
    root["Displayed"].push_back(NotificationToJson(n));
  // A failed write is only logged. The lists stay in memory, and the next Save writes them again
  // in full.
  DataFiles::WriteAtomically(file, root.dump(2));
}

// Const so that the const getters can call it, which is why both lists are mutable.
bool DesktopNotifications::DisplayDue() const {
  const DateTime now = Libraries::Clock::Current().LocalNow();
  // Entries still to come stay in front and due ones gather behind, both in their old order. One
  // whose time equals now is due: at 10:00, entries for 11:00, 10:00 and 9:00 keep the first and
  // move the other two.
  const auto due = std::stable_partition(scheduled.begin(), scheduled.end(), [&](const auto& n) {
    return n.Notification.FireTime > now;
  });
  if (due == scheduled.end())
    return false;
  for (auto it = due; it != scheduled.end(); ++it) {
    Log::Info("Notification shown - " + it->Notification.Title + " - " + it->Notification.Text);
    displayed.push_back(*it);
  }
  scheduled.erase(due, scheduled.end());
  return true;
}

std::vector<NotificationChannel> DesktopNotifications::GetNotificationChannels() const {
  return channels;
}

void DesktopNotifications::RegisterNotificationChannel(const NotificationChannel& channel) {
  // Registering an Id again replaces that channel in place, so Ids stay unique and the order is
  // kept.
  const auto same = std::find_if(channels.begin(), channels.end(),
                                 [&](const auto& c) { return c.Id == channel.Id; });
  if (same != channels.end())
    *same = channel;
  else
    channels.push_back(channel);
  Save();
}

int DesktopNotifications::SendNotification(const LocalNotification& notification,
                                           std::string_view channelId) {
  const int id = nextId++;
  scheduled.push_back(ScheduledNotification{id, std::string(channelId), notification});
  // Run after the push and before Save, so a notification whose time has already passed goes
  // straight to displayed and one write covers both steps.
  DisplayDue();
  Save();
  return id;
}

void DesktopNotifications::CancelAllDisplayedNotifications() {
  // Entries that have just come due are moved first, so they are logged and cleared too instead of
  // turning up as displayed later.
  DisplayDue();
  displayed.clear();
  Save();
}

void DesktopNotifications::CancelAllScheduledNotifications() {
  // Moving due entries first keeps them as displayed; only those still in the future are dropped.
  DisplayDue();
  scheduled.clear();
  Save();
}

std::vector<ScheduledNotification> DesktopNotifications::Pending() const {
  if (DisplayDue())
    Save();
  // The copy is sorted, so the member list keeps its insertion order.
  auto pending = scheduled;
  std::sort(pending.begin(), pending.end(), EarlierFirst);
  return pending;
}

std::vector<ScheduledNotification> DesktopNotifications::Displayed() const {
  if (DisplayDue())
    Save();
  return displayed;
}

std::vector<ScheduledNotification> ListPendingNotifications(
    const std::filesystem::path& dataFolder) {
  // Goes through ReadStore because constructing a DesktopNotifications could move due entries and
  // save.
  Store store = ReadStore(dataFolder / DesktopNotifications::FileName);
  const DateTime now = Libraries::Clock::Current().LocalNow();
  std::vector<ScheduledNotification> pending;
  for (auto& n : store.scheduled) {
    // Same boundary as DisplayDue: a time equal to now is no longer pending.
    if (n.Notification.FireTime > now)
      pending.push_back(std::move(n));
  }
  std::sort(pending.begin(), pending.end(), EarlierFirst);
  return pending;
}

std::string FormatNotification(const ScheduledNotification& notification) {
  return notification.Notification.FireTime.ToIsoString() + " [" + notification.ChannelId + "] " +
         notification.Notification.Title + " | " + notification.Notification.Text;
}

}  // namespace Quorlane::Engine::Desktop
