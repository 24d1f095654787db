"""What the figures were measured on: processor, cores, memory, the collections' disk."""

import os
import platform
import subprocess


def _lscpu():
    try:
        out = subprocess.run(["lscpu"], capture_output=True, text=True, check=True).stdout
    except (OSError, subprocess.CalledProcessError):
        return {}
    fields = {}
    for line in out.splitlines():
        key, _, value = line.partition(":")
        fields[key.strip()] = value.strip()
    return fields


def _mem_total_gib():
    with open("/proc/meminfo") as f:
        for line in f:
            if line.startswith("MemTotal:"):
                return round(int(line.split()[1]) / 1024 / 1024, 1)
    return None


def _disk(folder):
    try:
        out = subprocess.run(["df", "-hT", folder], capture_output=True, text=True,
                             check=True).stdout.splitlines()[-1].split()
        return {"device": out[0], "type": out[1], "size": out[2], "available": out[4]}
    except (OSError, subprocess.CalledProcessError, IndexError):
        return {}


def machine_info(folder):
    cpu = _lscpu()
    return {
        "cpu": cpu.get("Model name"),
        "architecture": cpu.get("Architecture"),
        "hypervisor": cpu.get("Hypervisor vendor"),
        "nproc": os.cpu_count(),
        "memory_gib": _mem_total_gib(),
        "kernel": platform.release(),
        "disk": _disk(folder),
    }
