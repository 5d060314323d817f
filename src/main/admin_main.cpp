/*
 * Runs one operator command on the standard streams; a failure is printed and gives exit status 1.
 */
#include <iostream>

#include "main/admin/admin.h"

int main(int argc, char** argv) {
  try {
    orvessa::main::RunAdmin({argv + 1, argv + argc}, {}, std::cin, std::cout);
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "orvessa-admin: " << error.what() << '\n';
    return 1;
  }
}
