/*
 * Keeps channels by id and scheduled notifications in the order sent.
 */
#include "platform/services/LocalNotifications.h"

#include "platform/engine/Log.h"

namespace services {

void LocalNotifications::RegisterChannel(const std::string& strId, const std::string& strName) {
  m_mapChannels[strId] = strName;
}

void LocalNotifications::Send(const stLocalNotification& notification) {
  // Only a warning: the notification is still added to the list, so tests see it in Scheduled.
  if (!m_mapChannels.contains(notification.m_strChannel)) {
    engine::Log("[notifications] sent on the unregistered channel \"" + notification.m_strChannel + "\"");
  }
  m_listScheduled.push_back(notification);
}

}  // namespace services
