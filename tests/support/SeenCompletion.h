#pragma once
// What a partner-call completion received, for the tests that talk to the partner service.

#include <functional>
#include <string>
#include <utility>

template <class T>
struct stSeen {
  int m_nCalls = 0;
  bool m_bSuccess = false;
  std::string m_strPhrase;
  T m_value{};
  std::function<void(bool, const std::string&, T)> Fn() {
    return [this](bool b, const std::string& str, T value) {
      ++m_nCalls;
      m_bSuccess = b;
      m_strPhrase = str;
      m_value = std::move(value);
    };
  }
};
