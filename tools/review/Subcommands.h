#pragma once

// The screens glimreview photographs, one subcommand each. Every one takes the command
// line from its own name on (argv[0] is "chain", "editor", "hud", ...), prints its usage on a
// wrong count, and returns the tool's exit status.
int reviewChain(int argc, char** argv);
int reviewEditor(int argc, char** argv);
int reviewFeel(int argc, char** argv);
int reviewHud(int argc, char** argv);
int reviewPlay(int argc, char** argv);
int reviewRate(int argc, char** argv);
int reviewResult(int argc, char** argv);
int reviewStore(int argc, char** argv);
