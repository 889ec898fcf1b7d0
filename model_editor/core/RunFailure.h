#pragma once
// What an exception that broke a run off says to the user, for runs that must end with a
// message instead of taking the program down (the dump's threads).
#include <exception>

#include "messages/message.h"

// Out of memory for a failed allocation, the exception's own text for another standard
// exception (as the library words it, in every language), unknown error for anything else.
messages::Message DescribeFailure(const std::exception_ptr& failure);
