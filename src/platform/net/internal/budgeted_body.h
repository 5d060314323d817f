#pragma once

// For this module's .cpp files and their tests.

#include <boost/asio/error.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <algorithm>
#include <string>

#include "platform/net/internal/body_budget.h"

namespace orvessa::net::internal {

/// A request's body as a string, whose room the budget covers before it is reserved: a declared length is only a
/// promise, and reserving it at once would hold what the budget has not granted.
struct BudgetedBody {
  struct value_type {
    std::string bytes;
    BodyShare* share = nullptr;  ///< None for a body that needs no budget.
  };

  class reader {
   public:
    template <bool isRequest, class Fields>
    reader(boost::beast::http::header<isRequest, Fields>&, value_type& body) : body_(body) {}

    void init(const boost::optional<std::uint64_t>& length, boost::beast::error_code& error) {
      whole_ = length ? static_cast<std::size_t>(*length) : 0;
      error = {};
    }

    /// Grows the string by half again at a time, or to the declared length, each step covered before it is taken.
    template <class Buffers>
    std::size_t put(const Buffers& buffers, boost::beast::error_code& error) {
      const std::size_t extra = boost::beast::buffer_bytes(buffers), size = body_.bytes.size();
      if (size + extra > body_.bytes.capacity()) {
        std::size_t capacity = std::max(size + extra, body_.bytes.capacity() + body_.bytes.capacity() / 2);
        if (whole_ >= size + extra) capacity = std::min(capacity, whole_);
        if (body_.share && !body_.share->Cover(capacity, std::max(capacity, whole_), size)) {
          error = boost::asio::error::no_buffer_space;
          return 0;
        }
        // Into a string of its own: growing one in place may round the room up to twice what it had, beyond what the
        // budget covered.
        std::string grown;
        grown.reserve(capacity);
        grown.append(body_.bytes);
        body_.bytes.swap(grown);
      }
      for (const auto buffer : boost::beast::buffers_range_ref(buffers)) {
        body_.bytes.append(static_cast<const char*>(buffer.data()), buffer.size());
      }
      error = {};
      return extra;
    }

    void finish(boost::beast::error_code& error) { error = {}; }

   private:
    value_type& body_;
    std::size_t whole_ = 0;
  };
};

}  // namespace orvessa::net::internal
