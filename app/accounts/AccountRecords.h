#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "app/core/UserInfo.h"
#include "engine/json/JsonRecord.h"

namespace app {

// The signed-in user, as the sign-in call answers it and as it is kept between runs. Strings that
// hold nothing are written as "".
struct User {
  QString token;
  QString user_id;
  QString email;
  QString password;
  QString username;

  template <class Fields>
  void JsonFields(Fields& f) {
    f("token", token);
    f("user_id", user_id);
    f("email", email);
    f("password", password);
    f("username", username);
  }
};

// The body of the registration and password-reset calls.
struct RegistrationUser {
  QString username;
  QString password;
  QString email;

  template <class Fields>
  void JsonFields(Fields& f) {
    f("username", username);
    f("password", password);
    f("email", email);
  }
};

// The body of the e-mail change call.
struct EmailObject {
  QString email;

  template <class Fields>
  void JsonFields(Fields& f) { f("email", email); }
};

// The answer of the profile settings calls.
struct UserSettingsResponse {
  QString full_name;
  int id = 0;
  bool isChooseLikeWhenVote = false;
  QString preview_hd;
  QString preview_sd;
  QString short_name;
  QString username;

  template <class Fields>
  void JsonFields(Fields& f) {
    f("full_name", full_name);
    f("id", id);
    f("isChooseLikeWhenVote", isChooseLikeWhenVote);
    f("preview_hd", preview_hd);
    f("preview_sd", preview_sd);
    f("short_name", short_name);
    f("username", username);
  }
};

// The body of the settings update; it spells the vote flag as the backend reads it.
struct UserSettingsExport {
  QString full_name;
  QString short_name;
  QString username;
  bool is_choose_like_when_vote = false;

  template <class Fields>
  void JsonFields(Fields& f) {
    f("full_name", full_name);
    f("short_name", short_name);
    f("username", username);
    f("is_choose_like_when_vote", is_choose_like_when_vote);
  }
};

// The counters of a profile.
struct UserStats {
  int followers = 0;
  int following = 0;
  int like = 0;
  int published = 0;

  template <class Fields>
  void JsonFields(Fields& f) {
    f("followers", followers);
    f("following", following);
    f("like", like);
    f("published", published);
  }
};

struct FollowedUser {
  QString full_name;
  qint32 id = 0;
  QString short_name;
  QString username;

  template <class Fields>
  void JsonFields(Fields& f) {
    f("full_name", full_name);
    f("id", id);
    f("short_name", short_name);
    f("username", username);
  }
};

// One page of the users the signed-in user follows.
struct FollowedUsers {
  int count = 0;
  std::optional<QString> next;
  std::optional<QString> previous;
  QList<FollowedUser> results;

  template <class Fields>
  void JsonFields(Fields& f) {
    f("count", count);
    f("next", next);
    f("previous", previous);
    f("results", results);
  }
};

}  // namespace app
