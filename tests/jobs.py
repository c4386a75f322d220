#!/usr/bin/env python3
"""Job control around the wait for a key.

    jobs.py CASE PROGRAM

Runs PROGRAM on a pseudo-terminal as a foreground job in its own process
group, with this script playing the shell: when the job stops, the script
takes the terminal back and gives it its own modes, and it continues the job
without putting back anything for it, so no shell's repair can hide a fault.

CASE is one of
  quit           Ctrl-\\ during the wait: death by SIGQUIT, modes as before
  stop           Ctrl-Z during the wait: modes as before while stopped; after
                 the continue the screen is written again, the result and the
                 wait's prompt last; one key, not echoed, then ends the run
                 with status 0 and the modes as before
  sigstop        SIGSTOP and SIGCONT during the wait: as after Ctrl-Z
  stop_at_entry  Ctrl-Z at the first entry, then continue: the entries are
                 read and the run ends normally
  stop_in_entry  the first byte of the first entry typed, Ctrl-Z: modes as
                 before while stopped; after the continue the dialogue's mode
                 again (no echo from the terminal), and the byte typed before
                 the stop is part of the entry: the run reaches its result
  hup_ignored    started with SIGHUP ignored (nohup): a SIGHUP during the wait
                 changes nothing
  held SIGNAL    --pasos with the clean dialogue piped in, its output held by
                 the terminal (Ctrl-S) from its first byte; SIGNAL (WINCH,
                 CONT, CHLD, or TSTP: Ctrl-Z, then the shell's continue)
                 while it is held, then Ctrl-Q: the run ends with 0 and the
                 bytes of the clean run (after a stop, with the colours given
                 back and set again where it stopped)
  held_typed SIGNAL
                 the same with the dialogue typed, the output held from its
                 last Enter: the run reaches its wait with the bytes a clean
                 typed run writes after that Enter (after a stop, its screen
                 written again), and a key ends it with 0
"""
import fcntl
import os
import re
import resource
import select
import signal
import struct
import sys
import termios
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import facts  # noqa: E402

WAIT_PROMPT = b"Presione una tecla para continuar . . . "


# The program's clean dialogue, its first prompt and its result (from its
# program.json; the result's words may stand apart by tabs in the output).
def dialogue_of(name):
    return "".join(v + "\n" for _, v in facts.load(name)["dialogue"]).encode("latin-1")


def first_prompt(name):
    return facts.load(name)["dialogue"][0][0].encode("latin-1")


def has_result(name, output):
    words = facts.load(name)["result"].encode("latin-1").split()
    return re.search(rb"\s+".join(re.escape(w) for w in words), output) is not None


class Failure(Exception):
    pass


class Shell:
    """The session leader that owns the terminal and runs one job."""

    def __init__(self, program):
        self.program = program
        self.master, self.slave = os.openpty()
        fcntl.ioctl(self.slave, termios.TIOCSCTTY, 0)
        fcntl.ioctl(self.slave, termios.TIOCSWINSZ, struct.pack("HHHH", 40, 100, 0, 0))
        # A shell moves the terminal between jobs from the background.
        signal.signal(signal.SIGTTOU, signal.SIG_IGN)
        self.before = termios.tcgetattr(self.slave)
        self.output = b""
        self.pid = None

    def start(self, ignored=(), args=(), stdin=None):
        """The job: the program with ARGS, its input the bytes STDIN (a file)
        or the terminal."""
        if stdin is not None:
            import tempfile
            with tempfile.TemporaryFile() as f:
                f.write(stdin)
                f.seek(0)
                return self._start(ignored, args, os.dup(f.fileno()))
        return self._start(ignored, args, None)

    def _start(self, ignored, args, stdin):
        pid = os.fork()
        if pid == 0:
            # Both sides put the job in the foreground, as a shell does: the
            # program must not reach its first read while still in the
            # background (SIGTTIN would stop it before the parent's call).
            # SIGTTOU is still ignored here, as it is in the parent.
            os.setpgid(0, 0)
            os.tcsetpgrp(self.slave, os.getpid())
            for sig in (signal.SIGPIPE, signal.SIGXFSZ, signal.SIGTTOU):
                signal.signal(sig, signal.SIG_DFL)  # as a shell starts a job
            for sig in ignored:
                signal.signal(sig, signal.SIG_IGN)
            resource.setrlimit(resource.RLIMIT_CORE, (0, 0))
            for fd in (0, 1, 2):
                os.dup2(self.slave, fd)
            if stdin is not None:
                os.dup2(stdin, 0)
                os.close(stdin)
            os.close(self.master)
            os.close(self.slave)
            os.execv(self.program, [self.program, *args])
        try:
            os.setpgid(pid, pid)
        except OSError:
            pass  # the child has done it already
        os.tcsetpgrp(self.slave, pid)
        self.pid = pid
        if stdin is not None:
            os.close(stdin)

    def pump(self, timeout=0.02):
        ready, _, _ = select.select([self.master], [], [], timeout)
        if ready:
            try:
                self.output += os.read(self.master, 65536)
            except OSError:
                pass

    def until(self, what, test, limit=10.0):
        end = time.monotonic() + limit
        while time.monotonic() < end:
            self.pump()
            if test():
                return
        raise Failure("timed out waiting for " + what)

    def modes(self):
        return termios.tcgetattr(self.slave)

    def in_key_mode(self):
        return not self.modes()[3] & (termios.ICANON | termios.ECHO)

    def type(self, data):
        os.write(self.master, data)

    def wait_for_key_prompt(self):
        self.until("the wait for a key", lambda: WAIT_PROMPT in self.output)
        self.until("key mode", self.in_key_mode)

    def job_status(self, limit=10.0):
        """The job's next stop or end, as waitpid reports it."""
        end = time.monotonic() + limit
        while time.monotonic() < end:
            self.pump()
            pid, status = os.waitpid(self.pid, os.WNOHANG | os.WUNTRACED)
            if pid:
                return status
        raise Failure("the job neither stopped nor ended")

    def take_back_and_continue(self):
        """What a shell does on 'fg', minus any repair of the job's modes."""
        os.tcsetpgrp(self.slave, os.getpgrp())
        termios.tcsetattr(self.slave, termios.TCSANOW, self.before)  # the shell's own
        time.sleep(0.1)
        os.tcsetpgrp(self.slave, self.pid)
        os.killpg(self.pid, signal.SIGCONT)

    def modes_as_before(self, when):
        if self.modes() != self.before:
            raise Failure("terminal modes %s differ from those before the run" % when)

    def expect_end(self, code, limit=10.0):
        status = self.job_status(limit)
        if not os.WIFEXITED(status) or os.WEXITSTATUS(status) != code:
            raise Failure("expected the end with status %d, got status %#x" % (code, status))
        # What the job wrote may still be in the terminal: read until it is quiet.
        while True:
            before = len(self.output)
            self.pump(0.3)
            if len(self.output) == before:
                break

    def expect_stop(self, sig):
        status = self.job_status()
        if not os.WIFSTOPPED(status) or os.WSTOPSIG(status) != sig:
            raise Failure("expected a stop by %s, got status %#x" % (signal.Signals(sig).name, status))

    def key_ends_the_run(self):
        """Back in key mode, one key ends the run with 0, and is not echoed."""
        self.until("key mode after the continue", self.in_key_mode, limit=5)
        mark = len(self.output)
        self.type(b"x")
        status = self.job_status(limit=5)
        if not os.WIFEXITED(status) or os.WEXITSTATUS(status) != 0:
            raise Failure("the key did not end the run with status 0 (status %#x)" % status)
        if b"x" in self.output[mark:]:
            raise Failure("the key was echoed")
        self.modes_as_before("after the run")


def case_quit(sh, name):
    sh.start()
    sh.type(dialogue_of(name))
    sh.wait_for_key_prompt()
    sh.type(b"\x1c")
    status = sh.job_status()
    if not os.WIFSIGNALED(status) or os.WTERMSIG(status) != signal.SIGQUIT:
        raise Failure("expected death by SIGQUIT, got status %#x" % status)
    sh.modes_as_before("after the death")


def stopped_while_waiting(sh, name, stop):
    """The job stopped during the wait and continued by a shell that repairs nothing."""
    sh.start()
    sh.type(dialogue_of(name))
    sh.wait_for_key_prompt()
    stop()
    mark = len(sh.output)
    sh.take_back_and_continue()
    sh.until("the screen written again, the wait's prompt last",
             lambda: has_result(name, sh.output[mark:]) and sh.output.endswith(WAIT_PROMPT), limit=5)
    sh.key_ends_the_run()


def case_stop(sh, name):
    def ctrl_z():
        sh.type(b"\x1a")
        sh.expect_stop(signal.SIGTSTP)
        sh.modes_as_before("while stopped")
    stopped_while_waiting(sh, name, ctrl_z)


def case_sigstop(sh, name):
    def sigstop():  # cannot be caught: the modes stay as the job left them
        os.kill(sh.pid, signal.SIGSTOP)
        sh.expect_stop(signal.SIGSTOP)
    stopped_while_waiting(sh, name, sigstop)


def case_stop_at_entry(sh, name):
    sh.start()
    sh.until("the first prompt", lambda: first_prompt(name) in sh.output)
    time.sleep(0.2)
    sh.type(b"\x1a")
    sh.expect_stop(signal.SIGTSTP)
    sh.take_back_and_continue()
    sh.type(dialogue_of(name))
    sh.wait_for_key_prompt()
    sh.key_ends_the_run()


def case_stop_in_entry(sh, name):
    sh.start()
    sh.until("the first prompt", lambda: first_prompt(name) in sh.output)
    dialogue = dialogue_of(name)
    sh.type(dialogue[:1])
    sh.until("the echo of the first key", lambda: sh.output.endswith(first_prompt(name) + dialogue[:1]))
    sh.type(b"\x1a")
    sh.expect_stop(signal.SIGTSTP)
    sh.modes_as_before("while stopped")
    sh.take_back_and_continue()
    sh.until("the dialogue's mode after the continue", sh.in_key_mode, limit=5)
    sh.type(dialogue[1:])
    sh.wait_for_key_prompt()
    if not has_result(name, sh.output):
        raise Failure("the run did not reach its result with the entry typed before the stop")
    sh.key_ends_the_run()


def case_hup_ignored(sh, name):
    sh.start(ignored=[signal.SIGHUP])
    sh.type(dialogue_of(name))
    sh.wait_for_key_prompt()
    os.kill(sh.pid, signal.SIGHUP)
    time.sleep(0.3)
    if os.waitpid(sh.pid, os.WNOHANG | os.WUNTRACED)[0]:
        raise Failure("SIGHUP, ignored from the start, ended or stopped the run")
    sh.key_ends_the_run()


XOFF, XON = b"\x13", b"\x11"  # Ctrl-S and Ctrl-Q: the terminal holds its output, and lets it go


def held_for(sh, sig):
    """While the output is held: SIGNAL sent, or Ctrl-Z typed; the output is
    then let go (after Ctrl-Z, the job stops once its handler has given the
    colours back, which waits for the output, and the shell continues it)."""
    time.sleep(0.5)
    sh.pump()
    status = os.waitpid(sh.pid, os.WNOHANG | os.WUNTRACED)
    if status[0]:
        raise Failure("the job ended or stopped with its output held (status %#x)" % status[1])
    held = len(sh.output)
    if sig == "TSTP":
        sh.type(b"\x1a")
        time.sleep(0.3)
        sh.type(XON)
        sh.expect_stop(signal.SIGTSTP)
        sh.take_back_and_continue()
    else:
        os.kill(sh.pid, getattr(signal, "SIG" + sig))
        time.sleep(0.3)
        sh.pump()
        if len(sh.output) != held:
            raise Failure("output came through while it was held")
        sh.type(XON)


def unheld(got, sig, echoed):
    """The held run's bytes without what a stop adds where the output stood:
    the terminal's echo of Ctrl-Z (where it echoes, outside the dialogue's
    mode), and the colours given back and set again."""
    if sig != "TSTP":
        return got
    for added in (b"^Z",) * echoed + (b"\x1b[0m\x1b[30;107m",):
        if added not in got:
            raise Failure("no %r where the output stopped: %r" % (added, got[:80]))
        got = got.replace(added, b"", 1)
    return got


def differ(what, got, clean):
    at = next((i for i, (a, b) in enumerate(zip(got, clean)) if a != b), min(len(got), len(clean)))
    return Failure("%s: the held run's %d bytes differ from the clean run's %d from byte %d: %r, not %r"
                   % (what, len(got), len(clean), at, got[at:at + 60], clean[at:at + 60]))


def case_held(sh, name, sig):
    data = dialogue_of(name)
    sh.start(args=["--pasos"], stdin=data)
    sh.expect_end(0)
    clean, sh.output = sh.output, b""
    sh.type(XOFF)
    sh.start(args=["--pasos"], stdin=data)
    held_for(sh, sig)
    sh.expect_end(0)
    got = unheld(sh.output, sig, echoed=True)
    if got != clean:
        raise differ("piped", got, clean)


def case_held_typed(sh, name, sig):
    data = dialogue_of(name)
    last_prompt = facts.load(name)["dialogue"][-1][0].encode("latin-1")

    def typed_run(hold):
        sh.output = b""
        sh.start(args=["--pasos"])
        sh.until("the first prompt", lambda: first_prompt(name) in sh.output)
        sh.type(data[:-1])
        sh.until("the last entry's echo", lambda: sh.output.endswith(last_prompt + data[:-1].split(b"\n")[-1]))
        mark = len(sh.output)
        if hold:
            sh.type(XOFF)
        sh.type(b"\n")
        if hold:
            held_for(sh, sig)
        # After a resize or a continue the screen is written again at the
        # wait: its prompt a second time.
        prompts = 2 if hold and sig != "CHLD" else 1
        sh.until("the wait's prompt %d time(s)" % prompts, lambda: sh.output[mark:].count(WAIT_PROMPT) >= prompts)
        sh.until("key mode", sh.in_key_mode)
        time.sleep(0.3)
        sh.until("the wait's prompt last", lambda: sh.output.endswith(WAIT_PROMPT))
        after = sh.output[mark:]
        sh.key_ends_the_run()
        return after

    clean = typed_run(False)
    got = unheld(typed_run(True), sig, echoed=False)
    if sig == "CHLD":
        if got != clean:
            raise differ("typed", got, clean)
        return
    # A resize or a continue writes the screen again at the wait, after the
    # whole output.
    if not got.startswith(clean):
        raise differ("typed", got[:len(clean)], clean)
    again = got[len(clean):]
    if not has_result(name, again) or not again.endswith(WAIT_PROMPT):
        raise Failure("after the %s the screen is not written again, the result and the wait's prompt last: %r"
                      % (sig, again[-200:]))


def main():
    case, program = sys.argv[1], sys.argv[2]
    extra = sys.argv[3:]
    name = os.path.basename(program).removesuffix(".exe")
    pid = os.fork()
    if pid == 0:
        # The shell needs a session of its own to own a terminal.
        os.setsid()
        sh = Shell(program)
        try:
            globals()["case_" + case](sh, name, *extra)
            print("job control case %s: passed" % " ".join([case, *extra]))
            code = 0
        except Failure as e:
            print("FAIL: %s\noutput: %r" % (e, sh.output[-400:]))
            code = 1
            if sh.pid:
                try:
                    os.killpg(sh.pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
        sys.stdout.flush()
        os._exit(code)
    return os.waitstatus_to_exitcode(os.waitpid(pid, 0)[1])


if __name__ == "__main__":
    sys.exit(main())
