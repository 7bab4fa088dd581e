"""Emulated terminals and ansible-playbook runs for the collection's playbook tests and benchmark."""
import json
import os
import re
import socket
import subprocess
import sys
import threading
from pathlib import Path

REPO = Path(__file__).resolve().parents[2]
COLLECTIONS = REPO / 'ansible'
PLAYBOOKS = Path(__file__).resolve().parent / 'playbooks'
WAIT_SECONDS = 30


def bin_dir():
    return (REPO / os.environ.get('BUILD_DIR', 'build') / 'bin').resolve()


class Emulator:
    """One device-emulator, its log read as it comes: on ADDRESS with a free port, or, with PTY, on a
    pseudo-terminal linked at that path (a serial terminal)."""

    def __init__(self, address, store, faults=(), quiet=False, pty=None):
        self.address = address
        self.store = Path(store)
        argv = [str(bin_dir() / 'device-emulator'), '--store', str(self.store)]
        argv += ['--pty', str(pty)] if pty else ['--tcp', address + ':0']
        argv += ['--quiet'] if quiet else []
        argv += list(faults)
        self._lines = []
        self._ended = False
        self._changed = threading.Condition()
        self.process = subprocess.Popen(argv, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                        stderr=subprocess.STDOUT, text=True, errors='replace')
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()
        try:
            self.wait_for(' ready: ')
            if pty:
                self.target = {'serial': str(pty), 'device_id': 1, 'baud': 115200}
                self.device = '%s device 1 at 115200' % pty
            else:
                listening = self.wait_for('listening on tcp ' + address + ':')
                self.port = int(re.search(r':(\d+)$', listening).group(1))
                self.tcp = self.device = '%s:%d' % (address, self.port)
                self.target = {'tcp': self.tcp}
        except Exception:
            self.stop()
            raise

    def _read(self):
        for line in self.process.stdout:
            with self._changed:
                self._lines.append(line.rstrip('\n'))
                self._changed.notify_all()
        with self._changed:
            self._ended = True
            self._changed.notify_all()

    def log(self):
        with self._changed:
            return list(self._lines)

    def wait_for(self, text, after=0):
        """The first log line from index AFTER on that holds TEXT; fails when the emulator ends or the wait runs out."""
        found = []

        def seen():
            found[:] = [line for line in self._lines[after:] if text in line][:1]
            return found or self._ended

        with self._changed:
            if not self._changed.wait_for(seen, timeout=WAIT_SECONDS) or not found:
                log = '\n'.join(self._lines)
                raise AssertionError('emulator on %s: no log line with %r; the log:\n%s' % (self.address, text, log))
            return found[0]

    def dump(self):
        """The store as NAME -> VALUE, read by the emulator itself."""
        out = subprocess.run([str(bin_dir() / 'device-emulator'), '--dump', '--store', str(self.store)],
                             capture_output=True, text=True, check=True).stdout
        return dict(line.split('=', 1) for line in out.splitlines())

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
        self.process.wait(timeout=WAIT_SECONDS)
        self._reader.join(timeout=WAIT_SECONDS)
        self.process.stdout.close()


def closed_port(address):
    """ADDRESS:PORT where nothing listens: a port the system just handed out and took back."""
    with socket.socket() as s:
        s.bind((address, 0))
        return '%s:%d' % (address, s.getsockname()[1])


def write_inventory(path, sites):
    """An inventory of group `sites`, one local host per site with its terminals (targets such as `{'tcp': ...}`)."""
    hosts = {name: {'ansible_connection': 'local', 'ansible_python_interpreter': sys.executable, 'terminals': terminals}
             for name, terminals in sites.items()}
    Path(path).write_text(json.dumps({'sites': {'hosts': hosts}}, indent=2))
    return Path(path)


def playbook_env(workdir, callback='ansible.posix.json'):
    """Ansible's settings for a run that keeps every file of its own under WORKDIR."""
    env = dict(os.environ)
    for name in [n for n in env if n.startswith('ANSIBLE_')]:
        del env[name]
    env.update({
        'ANSIBLE_COLLECTIONS_PATH': str(COLLECTIONS),
        'ANSIBLE_HOME': str(workdir / 'ansible-home'),
        'ANSIBLE_LOCAL_TEMP': str(workdir / 'ansible-local-tmp'),
        'ANSIBLE_REMOTE_TEMP': str(workdir / 'ansible-remote-tmp'),
        'ANSIBLE_NOCOLOR': '1',
        'ANSIBLE_HOST_KEY_CHECKING': 'False',
        'ANSIBLE_RETRY_FILES_ENABLED': 'False',
        'ANSIBLE_STDOUT_CALLBACK': callback,
    })
    return env


def run_playbook(workdir, playbook, inventory, *args, extra_vars=None, callback='ansible.posix.json'):
    """ansible-playbook -c local on PLAYBOOK (a file name under playbooks/), run in WORKDIR.

    Returns the finished process; with the json callback `.doc` holds the parsed result."""
    workdir = Path(workdir)
    variables = {'pellmora_cli': str(bin_dir() / 'pellmora-cli')}
    variables.update(extra_vars or {})
    vars_file = workdir / 'run-vars.json'
    vars_file.write_text(json.dumps(variables))
    argv = ['ansible-playbook', '-c', 'local', '-i', str(inventory), '-e', '@' + str(vars_file),
            str(PLAYBOOKS / playbook), *args]
    run = subprocess.run(argv, cwd=workdir, env=playbook_env(workdir, callback), capture_output=True,
                         text=True, timeout=600)
    run.doc = None
    if callback == 'ansible.posix.json':
        try:
            run.doc = json.loads(run.stdout)
        except ValueError:
            raise AssertionError('ansible-playbook printed no JSON document:\n%s\n%s' % (run.stdout, run.stderr))
    return run


def task_results(doc, task_name):
    """{host: result} of the task named TASK_NAME (the last run of it) in the json callback's document."""
    results = {}
    for play in doc['plays']:
        for task in play['tasks']:
            if task['task']['name'] == task_name:
                results.update(task['hosts'])
    return results
