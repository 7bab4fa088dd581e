// A program that only sleeps for the seconds given (default 30), for tests
// that find and end processes by name; copied under the names they need.
#include <chrono>
#include <string>
#include <thread>

int main(int argc, char** argv) {
  const int seconds = argc > 1 ? std::stoi(argv[1]) : 30;
  std::this_thread::sleep_for(std::chrono::seconds(seconds));
}
