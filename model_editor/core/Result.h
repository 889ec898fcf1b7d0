#pragma once
// What a core operation that can be refused returns: the problems it met, in order; none when
// it was done. True exactly when there are none, so that `if (!Load(...))` reads as it says.
#include <utility>

#include "messages/message.h"

namespace tavrin {

struct [[nodiscard]] Result {
  messages::Messages problems;

  Result() = default;
  Result(messages::Messages met) : problems(std::move(met)) {}
  Result(messages::Message problem) { problems.push_back(std::move(problem)); }

  explicit operator bool() const { return problems.empty(); }
};

}  // namespace tavrin
