#include "app/ProgressDemo.h"

int main() { return RunProgressDemo(); }
