// A program for the child process tests: does what its arguments say, in
// order. out TEXT, err TEXT: a line on the output, the error output; big N,
// bigerr N: N bytes and a line end there; args: the arguments after it, one
// "[arg]" line each; cwd: the current folder; input: copies its input to
// its output; hang: waits until it is ended; exit N.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string command = argv[i];
    const std::string value = i + 1 < argc ? argv[i + 1] : "";
    if (command == "out") {
      std::cout << value << std::endl;
      ++i;
    } else if (command == "err") {
      std::cerr << value << std::endl;
      ++i;
    } else if (command == "big" || command == "bigerr") {
      std::ostream& out = command == "big" ? std::cout : std::cerr;
      out << std::string(std::stoul(value), 'x') << std::endl;
      ++i;
    } else if (command == "args") {
      for (++i; i < argc; ++i) std::cout << '[' << argv[i] << "]\n";
      std::cout.flush();
    } else if (command == "cwd") {
      std::cout << std::filesystem::current_path().string() << std::endl;
    } else if (command == "input") {
      std::cout << std::cin.rdbuf() << std::flush;
    } else if (command == "hang") {
      for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
    } else if (command == "exit") {
      return std::atoi(value.c_str());
    } else {
      std::cerr << "child_helper: unknown command " << command << std::endl;
      return 100;
    }
  }
  return 0;
}
