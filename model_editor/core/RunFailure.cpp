/*
 * Rethrows the stored exception only to sort it by its type.
 */
#include "RunFailure.h"

#include <new>
#include <string>

#include "ModelMessages.h"

messages::Message DescribeFailure(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::bad_alloc&) {
    return messages::Message(tavrin::kOutOfMemory);
  } catch (const std::exception& e) {
    const std::string what = e.what();
    // An empty what() leaves nothing to show, so it reads as an unknown error.
    if (what.empty()) return messages::Message(tavrin::kUnknownError);
    return messages::Message(tavrin::kLibraryError, what);
  } catch (...) {
    return messages::Message(tavrin::kUnknownError);
  }
}
