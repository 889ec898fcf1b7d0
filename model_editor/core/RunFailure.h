#pragma once
// What an exception that broke a run off says to the user, for runs that must end with a
// message instead of taking the program down (the dump's threads).
#include <exception>
#include <string>

// "недостаточно памяти" for a failed allocation, the exception's own text for another
// standard exception (as the library words it), a fixed text for anything else.
std::string DescribeFailure(const std::exception_ptr& failure);
