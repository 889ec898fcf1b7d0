#include "RunFailure.h"

#include <new>

std::string DescribeFailure(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::bad_alloc&) {
    return "недостаточно памяти";
  } catch (const std::exception& e) {
    const std::string what = e.what();
    return what.empty() ? "неизвестная ошибка" : what;
  } catch (...) {
    return "неизвестная ошибка";
  }
}
