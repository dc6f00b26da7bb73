#pragma once
// The base of the partner service's stubs: an operation call becomes one request, its parameters
// named by the operation's declared parameter names, in their order.

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "account/rpc/ClientNetwork.h"
#include "platform/msgpack/MsgPack.h"

namespace rpc {

template <class T>
class ClientStub {
 public:
  // One public operation: its name and its parameter names, the completion not among them.
  struct stOperation {
    std::string m_strName;
    std::vector<std::string> m_listParameters;
  };

  explicit ClientStub(ClientNetwork<T>* pClient) : Client(pClient) {}
  virtual ~ClientStub() = default;

  // The stub's type name without namespace, e.g. "AccountService".
  const std::string& ClassName() {
    if (_className.empty()) _className = TypeName();
    return _className;
  }

  // Pairs the operation's parameter names with the arguments by position, as many as the shorter
  // list has; an operation this stub does not have gives an empty map.
  std::vector<std::pair<std::string, msgpk::Value>> Param(const std::string& strMethod,
                                                          const std::vector<msgpk::Value>& listArgs) const {
    std::vector<std::pair<std::string, msgpk::Value>> listParams;
    const auto& listOperations = Operations();
    const auto it = std::find_if(listOperations.begin(), listOperations.end(),
                                 [&strMethod](const stOperation& op) { return op.m_strName == strMethod; });
    if (it == listOperations.end()) return listParams;
    const size_t nCount = std::min(it->m_listParameters.size(), listArgs.size());
    for (size_t i = 0; i < nCount; ++i) listParams.emplace_back(it->m_listParameters[i], listArgs[i]);
    return listParams;
  }

  template <class R>
  void Execute(const std::string& strMethod, std::function<void(bool, const std::string&, R)> completion,
               std::vector<msgpk::Value> listArgs) {
    GetResponse<R>(std::move(completion), strMethod, listArgs);
  }

  ClientNetwork<T>* Client;

 protected:
  virtual std::string TypeName() const = 0;
  virtual const std::vector<stOperation>& Operations() const = 0;

 private:
  template <class R>
  void GetResponse(std::function<void(bool, const std::string&, R)> completion, const std::string& strMethod,
                   const std::vector<msgpk::Value>& listArgs) {
    engine::Log(strMethod + " ++++++++++++++++ " + ClassName());
    stRequest request;
    request.m_strClass = ClassName();
    request.m_strMethod = strMethod;
    if (!listArgs.empty()) request.m_listParameter = Param(strMethod, listArgs);
    request.m_strNonce = codec::RandomString(32);
    engine::Log("Request:" + ClassName() + "." + strMethod + " / nonce:" + request.m_strNonce);
    Client->Execute(std::move(request), std::move(completion));
  }

  std::string _className;
};

}  // namespace rpc
